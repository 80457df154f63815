/*
 * Shows the start-up log over a stretched picture, with a progress bar along the bottom edge. The
 * constructor builds the child widgets and registers a SplashLine handler with the operator; from
 * then on a displayed line goes through SplashUpdate into rows_, and ShowRows copies texts and
 * colours to the labels. Open keeps one instance in a file-local pointer and Release deletes it.
 * The handler captures `this`, so the destructor has to take the registration back.
 */
#include "gui/kit/SplashScreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

#include "base/Version.h"
#include "gui/kit/QtOperator.h"
#include "platform/JpegImage.h"

namespace tolvex {
namespace {

constexpr int kWidth = 782;
constexpr int kHeight = 385;
constexpr int kRow0Top = 336;
constexpr int kRowStep = 16;

TSplashScreen* instance = nullptr;

const char* ColourName(TSplashRows::Colour c) {
    switch (c) {
        case TSplashRows::Colour::Lime: return "#00ff00";
        case TSplashRows::Colour::Red: return "#ff0000";
        case TSplashRows::Colour::Green: return "#008000";
        case TSplashRows::Colour::Maroon: return "#800000";
    }
    // A value that matches no case is shown in lime.
    return "#00ff00";
}

QPixmap LoadPicture(const std::string& progDir) {
    RgbImage img;
    // Without a readable picture the label gets a null pixmap and the black background shows.
    if (!LoadJpegFile(progDir + "Img/Splash.jpg", img)) return {};
    // The rows are packed, so the stride is given: at width 5 a row has 15 bytes, where QImage
    // would otherwise assume 16. `q` only borrows img's buffer, which dies on return, hence the
    // deep copy.
    QImage q(img.rgb.data(), img.width, img.height, img.width * 3, QImage::Format_RGB888);
    return QPixmap::fromImage(q.copy());
}

}  // namespace

TSplashScreen::TSplashScreen(const std::string& progDir, QWidget* parent) : QWidget(parent) {
    setObjectName("SplashScreen");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    setStyleSheet("TSplashScreen { background: black; }");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    picture_ = new QLabel(this);
    picture_->setObjectName("ImgSplash");
    picture_->setGeometry(0, 0, kWidth, kHeight);
    picture_->setScaledContents(true);
    picture_->setPixmap(LoadPicture(progDir));

    labTolvVer_ = new QLabel("Tolvex 2", this);
    labTolvVer_->setObjectName("LabTolvVer");
    labTolvVer_->setGeometry(24, 24, 500, 64);
    labTolvVer_->setStyleSheet("color: white; font-size: 44px; font-weight: bold;");
    labSplashVer_ = new QLabel(this);
    labSplashVer_->setObjectName("LabSplashVer");
    labSplashVer_->setGeometry(28, 90, 400, 20);
    labSplashVer_->setStyleSheet("color: silver;");

    for (int row = 0; row < TSplashRows::kRows; ++row) {
        labRows_[row] = new QLabel(this);
        labRows_[row]->setObjectName(QString("LabRow%1").arg(row));
        // Row 0 is the lowest and the others stack upwards: row 0 starts at 336, row 1 at 320.
        labRows_[row]->setGeometry(8, kRow0Top - row * kRowStep, kWidth - 16, kRowStep);
        labRows_[row]->setTextFormat(Qt::PlainText);  // log lines hold file names and unit answers
    }

    prBar_ = new QProgressBar(this);
    prBar_->setObjectName("PrBar");
    prBar_->setRange(0, 100);
    prBar_->setTextVisible(false);
    prBar_->setGeometry(0, kHeight - 12, kWidth, 12);

    GuiOperator().RegisterShow(Display::SplashLine, [this](const std::string& line) {
        SplashUpdate(QString::fromStdString(line));
    });
}

TSplashScreen::~TSplashScreen() {
    GuiOperator().RegisterShow(Display::SplashLine, nullptr);
    // Covers a splash deleted by other means than Release; one made outside Open leaves the
    // pointer alone.
    if (instance == this) instance = nullptr;
}

// Runs at every show, so a splash shown again starts with fresh rows and an empty bar.
void TSplashScreen::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TSplashScreen::FormShow() {
    for (int row = 0; row < 3; ++row) labRows_[row]->clear();
    labSplashVer_->setText(kProgVersion);
    rows_.Reset();
    prBar_->setValue(0);
}

void TSplashScreen::SplashUpdate(const QString& line) {
    rows_.Update(line.toStdString());
    ShowRows();
    // A bar given a new value repaints the whole splash there and then: it
    // takes its value now and is painted with the rows.
    prBar_->setUpdatesEnabled(false);
    prBar_->setValue(rows_.BarPosition());
    prBar_->setUpdatesEnabled(true);
    // repaint() paints synchronously without running the event loop.
    if (OwnPaintOnly::Active()) {
        repaint();
        return;
    }
    // Handlers of other pending events run inside this call, before the logging code gets control
    // back.
    QCoreApplication::processEvents();
}

void TSplashScreen::ShowRows() {
    for (int row = 0; row < TSplashRows::kRows; ++row) {
        labRows_[row]->setText(QString::fromStdString(rows_.Line(row)));
        // A style sheet set anew re-polishes its label even when the colour
        // stays, which most rows' does from one line to the next.
        const TSplashRows::Colour colour = rows_.RowColour(row);
        if (rowColours_[row] == colour) continue;
        rowColours_[row] = colour;
        labRows_[row]->setStyleSheet(QString("color: %1;").arg(ColourName(colour)));
    }
}

TSplashScreen* TSplashScreen::Open(const std::string& progDir) {
    if (!instance) instance = new TSplashScreen(progDir);
    // On a 1920x1080 screen at the origin the centres are (959, 539) and (390, 192), so the window
    // moves to (569, 347).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        instance->move(screen->geometry().center() - instance->rect().center());
    instance->show();
    // Painted now, since the caller goes on with the start-up before an event loop runs.
    instance->repaint();
    QCoreApplication::processEvents();
    return instance;
}

void TSplashScreen::Release() {
    // Deleting null does nothing, so a second call is harmless.
    delete instance;
    instance = nullptr;
}

}  // namespace tolvex
