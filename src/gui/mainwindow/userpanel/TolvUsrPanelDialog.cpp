/*
 * Edits a whole user panel on a working copy, UsrPanelEdit, with its buttons drawn by the same
 * builder as the real panels. Ask loads the panel named by the question and draws it. Adding or
 * deleting a line, or clicking a button, changes the copy and is followed by Rebuild. OK calls
 * UsrPanelDialogOk before closing, while Cancel just closes.
 */
#include "gui/mainwindow/userpanel/TolvUsrPanelDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstdlib>

#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "mainwindow/userpanel/UsrPanelEditor.h"

namespace tolvex {
namespace {

// The settings panel's user box is as wide; the buttons look as they will there.
constexpr int kPanelWidth = 238;

}  // namespace

TTolvUsrPanelDialog::TTolvUsrPanelDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("TolvUsrPanelDialog");
    setWindowTitle(QString::fromUtf8("Nastavení uživ. panelu"));
    auto* layout = new QVBoxLayout(this);
    ScrBoxTolvUsrPanel = new QScrollArea(this);
    ScrBoxTolvUsrPanel->setObjectName("ScrBoxTolvUsrPanel");
    ScrBoxTolvUsrPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrBoxTolvUsrPanel->setWidgetResizable(true);
    ScrBoxTolvUsrPanel->setFixedSize(kPanelWidth, 360);
    // Created without a parent, since setWidget hands it to the scroll area, which then owns and
    // deletes it.
    content_ = new QWidget;
    ScrBoxTolvUsrPanel->setWidget(content_);
    layout->addWidget(ScrBoxTolvUsrPanel);
    auto* lines = new QHBoxLayout;
    SbtnAddLine = new TPictureButton("SbtnAddLine", QString::fromUtf8("Přidat"), this);
    SbtnDelLine = new TPictureButton("SbtnDelLine", QString::fromUtf8("Smazat"), this);
    auto* ends = new QHBoxLayout;
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", QString::fromUtf8("Zrušit"), this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    for (TPictureButton* b : {SbtnAddLine, SbtnDelLine, SbtnOk, SbtnCancel}) b->setMinimumSize(88, 33);
    lines->addWidget(SbtnAddLine);
    lines->addWidget(SbtnDelLine);
    ends->addWidget(SbtnOk);
    ends->addWidget(SbtnCancel);
    layout->addLayout(lines);
    layout->addLayout(ends);
    // False from UsrPanelAddLine means there is no new line to draw, so the present buttons stay.
    connect(SbtnAddLine, &TPictureButton::clicked, this, [this] {
        if (UsrPanelAddLine()) Rebuild();
    });
    connect(SbtnDelLine, &TPictureButton::clicked, this, [this] {
        if (UsrPanelDeleteLine(UsrPanelEdit.copy, UsrPanelEdit.sizes)) Rebuild();
    });
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        UsrPanelDialogOk();
        done(MrOk);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(MrClosed); });
    GuiOperator().RegisterAsk(UsrPanelDialogName, [this](const Question& q) { return Ask(q); });
    // The style walk leaves this form alone.
}

TTolvUsrPanelDialog::~TTolvUsrPanelDialog() { GuiOperator().RegisterAsk(UsrPanelDialogName, nullptr); }

Answer TTolvUsrPanelDialog::Ask(const Question& q) {
    // The panel number comes as text, and atoi gives 0 for text that is not a number. This call
    // goes before Rebuild, which draws from UsrPanelEdit.
    UsrPanelDialogShow(std::atoi(q.value.c_str()));
    Rebuild();
    CentreOnScreen(this);
    return Answer{exec(), {}};
}

// Replaces the buttons and connects the new ones. ConnectUsrButtons is left out on purpose here: a
// click should open the button's settings, not run its function.
void TTolvUsrPanelDialog::Rebuild() {
    BuildUsrButtons(content_, ScrBoxTolvUsrPanel->viewport()->width(), UsrPanelEdit.copy, UsrPanelEdit.sizes, buttons);
    for (TUsrPanelButton* b : buttons) {
        // The tag is copied into the handler, so the handler does not need the button, which its
        // own click replaces.
        const int tag = b->tag;
        connect(b, &TPictureButton::clicked, this, [this, tag] {
            UsrPanelDialogButtonClick(tag);
            // Rebuilding inside the button's own click works because BuildUsrButtons frees the old
            // buttons with deleteLater, after this handler has returned.
            Rebuild();
        });
    }
}

}  // namespace tolvex
