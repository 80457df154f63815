/*
 * Prompts for two texts and returns them as an Answer. The constructor builds the widgets and
 * registers Ask under AnaInLinDialogName; Ask fills the widgets from the question, then blocks in
 * exec() until done() is called. OK and Enter pass the result of AnaInLinOk to done(), while
 * Cancel and Escape pass that of AnaInLinCancel. A mouse press on either edit first runs its text
 * through TouchEditFloat.
 */
#include "gui/settings/analog/AnaInLinDialog.h"

#include <QEvent>
#include <QKeyEvent>

#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "settings/TouchEdits.h"
#include "settings/analog/LinPointEdits.h"

namespace tolvex {
namespace {

QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 24);
    return l;
}

// The edit spans x 170 to 270, between a caption ending at 168 and a unit label starting at 276.
QLineEdit* Edit(QWidget* parent, const char* name, int y) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(170, y, 100, 24);
    return e;
}

}  // namespace

TAnaInLinDialog::TAnaInLinDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("AnaInLinDialog");
    setWindowTitle("Bod linearizace");
    setFixedSize(340, 140);
    AnaInLinPanel = new QWidget(this);
    AnaInLinPanel->setObjectName("AnaInLinPanel");
    AnaInLinPanel->setGeometry(6, 6, 328, 80);
    LabAnaInVoltage = Label(AnaInLinPanel, "LabAnaInVoltage", QString::fromStdString(StrAnaInVoltageCaption), 8, 10, 160);
    EditAnaInVoltage = Edit(AnaInLinPanel, "EditAnaInVoltage", 10);
    LabAnaInVunits = Label(AnaInLinPanel, "LabAnaInVunits", "(V)", 276, 10, 50);
    LabAnaInValue = Label(AnaInLinPanel, "LabAnaInValue", QString::fromStdString(StrAnaInValueCaption), 8, 44, 160);
    EditAnainValue = Edit(AnaInLinPanel, "EditAnainValue", 44);
    LabAnaInOutUnits = Label(AnaInLinPanel, "LabAnaInOutUnits", "", 276, 44, 50);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(170, 96, 75, 36);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(253, 96, 75, 36);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(AnaInLinOk()); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { reject(); });
    EditAnaInVoltage->installEventFilter(this);
    EditAnainValue->installEventFilter(this);

    GuiOperator().RegisterAsk(AnaInLinDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler captures this, so it has to be cleared before the dialog is gone.
TAnaInLinDialog::~TAnaInLinDialog() { GuiOperator().RegisterAsk(AnaInLinDialogName, nullptr); }

Answer TAnaInLinDialog::Ask(const Question& q) {
    // A question with too few items gives empty texts instead of reading past the end.
    auto item = [&q](size_t i) { return QString::fromStdString(i < q.items.size() ? q.items[i] : std::string()); };
    LabAnaInOutUnits->setText(item(0));
    EditAnaInVoltage->setText(item(1));
    EditAnainValue->setText(item(2));
    CentreOnWindow(this, parentWidget() ? parentWidget() : MainWindowOf(this));
    EditAnaInVoltage->setFocus();
    const int result = exec();
    if (result != MrOk) return Answer{MrCancel, {}, {}};
    // The unit is not sent back, so positions shift: items {"bar", "2.5", "10"} left unedited
    // return as {"2.5", "10"}.
    return Answer{MrOk, {}, {EditAnaInVoltage->text().toStdString(), EditAnainValue->text().toStdString()}};
}

// Qt calls this for Escape and the window's close button as well, so they end like Cancel.
void TAnaInLinDialog::reject() { done(AnaInLinCancel()); }

void TAnaInLinDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(AnaInLinOk());
        return;
    }
    QDialog::keyPressEvent(event);  // Escape rejects
}

// The text is written back only when TouchEditFloat returns true; the press then goes on to the
// base filter.
bool TAnaInLinDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            std::string text = edit->text().toStdString();
            if (TouchEditFloat(text)) edit->setText(QString::fromStdString(text));
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
