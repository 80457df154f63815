#pragma once
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

struct TLivePaint;

// A lamp of the live display: a filled circle in the colour of its
// "color" property (0x00BBGGRR).
class TLampShape : public QWidget {
public:
    TLampShape(const char* name, QWidget* parent, int x, int y, int size = 12);
    void SetColour(uint32_t colour);
    uint32_t Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t colour_ = 0xC0C0C0;
};

// The object name of the control that shows a live paint.
std::string LiveControlName(const TLivePaint& paint);

// The display targets the configuration dialog shows for the machine core:
// the independent-Z pictures and position line, the lubrication timers.
const std::vector<const char*>& LiveTargets();

}  // namespace tolvex
