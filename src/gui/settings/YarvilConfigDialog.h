#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "settings/ConfigControls.h"

namespace tolvex {

class TPlcEditorPage;
struct TLivePaint;
class TStylePageForm;

// The machine configuration dialog: the side list of its 25 pages, the
// pages' controls bound to the settings by the core's tables, the note, the
// file and lock buttons, OK and Cancel. The core decides every value; the
// form copies its widgets to and from the core's control states.
class TYarvilConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit TYarvilConfigDialog(QWidget* owner = nullptr);
    ~TYarvilConfigDialog() override;

    // The seam's question: the page to show first (its index in `value`).
    Answer Ask(const Question& question);

    // The opening sequence (the dialog's show).
    void FormShow();
    void LboxTabsClick();
    void LabCancelClick();
    // Escape is Cancel: the dialog has no other way out.
    void reject() override { LabCancelClick(); }
    void SbtnOkClick();
    void BtnLockClick();
    void BtnZapisCfgClick();
    void BtnCteniCfgClick();
    void TimTimer();
    // The test switches and the independent-Z test (gui/settings/LivePagesForm.cpp).
    void TestSwitchClicked(const std::string& name);
    void IndepZTestClicked();
    // The check marks and lamps of the test switches as the outputs are.
    void ShowTestSwitches();
    // The analog page's rows (TabAIO1Show).
    void TabAIO1Show();

    // The widgets' state as the core sees it, and back.
    TConfigControls ReadControls() const;
    void WriteControls(const TConfigControls& controls);
    QWidget* Control(const std::string& name) const;
    // One control's state as the core sees it.
    static TControlValue ReadControl(const QWidget* w);

    QListWidget* LboxTabs;
    QTabWidget* PageControl;
    QLabel* LabCfgNote;
    QLineEdit* EditCfgNote;
    TPictureButton* BtnLock;
    TPictureButton* BtnZapisCfg;
    TPictureButton* BtnCteniCfg;
    TPictureButton* SbtnCancel;
    TPictureButton* SbtnOk;
    QTimer* Tim;
    // The lubrication cycle's timers, which run whatever the dialog shows.
    QTimer* DioLubMainTimer;
    QTimer* DIoLubTimer;
    // The file dialogs of the file buttons (and of the style page's saving),
    // made at their first use: they cost the start more than any page.
    QFileDialog* OpenDialog();
    QFileDialog* SaveDialog();
    TPlcEditorPage* PlcPage;
    TStylePageForm* StylePage;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QFileDialog* FileDialog(QFileDialog*& made, const char* name);
    void BuildPages();
    void BuildGeneralPages();
    void BuildCommPages();
    // Inputs, control inputs, hand wheel, spindles, outputs, mechanics and
    // the A axis (MachinePagesForm.cpp).
    void BuildMachinePages();
    void BuildOtherPages();
    // The live display's lamps, bars and labels and the test switches.
    void BuildLivePages();
    void RegisterLiveTargets();
    void ApplyLive(const std::vector<TLivePaint>& paints);
    std::string SubPageInFront(int page) const;
    QWidget* Page(const char* name) const;
    QWidget* SubPage(const char* name) const;
    void FollowTimer();
    void ShowRefused(const std::vector<std::string>& refused);
    void ShowLock(const std::string& caption, const std::string& picture);

    std::map<std::string, QWidget*> controls_;
    std::map<std::string, QWidget*> pages_;
    // What the live display paints, by name (lamps, bars, labels, pictures).
    std::map<std::string, QWidget*> live_;
    int shownPage_ = -1;
    // Pages and controls a caller keeps disabled while the dialog is open
    // (the interruption dialog's diagnostic visit).
    std::vector<std::string> heldDisabled_;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    void ApplyHeldDisabled();
};

}  // namespace tolvex
