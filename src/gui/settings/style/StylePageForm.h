#pragma once
#include <QColorDialog>
#include <QFileDialog>
#include <QFrame>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <functional>
#include <map>
#include <string>

#include "gui/kit/PictureButton.h"
#include "lang/ColourSet.h"
#include "settings/ConfigControls.h"

namespace tolvex {

// The configuration dialog's page "Vzhled": the style list with copy and
// delete on "Výběr stylu", the swatches, flags and widths on "Nastavení
// barev". Built into the dialog's two sheets; the core decides everything
// (settings/style/StylePage.h).
class TStylePageForm : public QObject {
    Q_OBJECT
public:
    // `saveDialog` gives the dialog's file dialog, shared with the
    // configuration's saving (made at its first use).
    TStylePageForm(QWidget* selectSheet, QWidget* colourSheet, std::function<QFileDialog*()> saveDialog);
    ~TStylePageForm() override;

    // The dialog's opening, OK, leaving without OK, a loaded configuration.
    void Opens();
    void TakeForOk();
    void Cancelled();
    void AfterLoad();
    // A colour set onto the page (the start-up's and a load's step).
    void ColSetToEdit(const TColourSet& set);

    void ListBoxStylesClick();
    void LabStyleSaveAsClick();
    void LabStyleDelClick();
    // The colour dialog for a swatch; the swatch takes a confirmed colour.
    void SetColorDialog(QFrame* swatch);

    TConfigControls ReadPage() const;
    void WritePage(const TConfigControls& page);
    QWidget* Control(const std::string& name) const;

    QListWidget* ListBoxStyles;
    TPictureButton* SbtnStyleSaveAs;
    TPictureButton* SbtnStyleDel;
    QPlainTextEdit* MemoHelpStyle;
    QColorDialog* ColorDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildColours(QWidget* sheet);
    void FillList();

    std::function<QFileDialog*()> saveDialog_;
    std::map<std::string, QWidget*> controls_;
};

}  // namespace tolvex
