#pragma once
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <array>

#include "gui/kit/PictureButton.h"

namespace tolvex {

// The main window. Its creation prepares the window's data (FormCreate); its
// first showing ends the start-up.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Applies Glob.MainOnTop (stays on top) and Glob.MainFullScreen (no border).
    void ApplyWindowOptions();
    // Places the window in the room a screen leaves for windows (the screen
    // it opens on at creation).
    void PlaceOnScreen(const QRect& room);

    // The job view: the GL view when "UseGL" is set, else (or when the GL
    // view gives up) the 2D view. Called once by the start-up.
    void InitView();
    QWidget* View() const { return view_; }

    // The items of the view menu (`Zobrazen1`, "Zobrazení" on the menu bar).
    QAction ZoomInMnu{"Zvětšit"};
    QAction ZoomPreviewMnu{"Zmenšit"};
    QAction ZoomObjectMnu{"Objekty"};
    QAction ZoomLimitsMnu{"Limity"};
    QAction PrejezdyMNU{"Přejezdy"};
    QAction GridOnMnu{"Rastr(2D)"};
    QAction DirectionMnu{"Směry(2D)"};
    QAction SymbolsMNU{"Symboly"};
    // The tools menu's tool manager, shown only with the automatic changer.
    QAction ToolMagMNU{"Správce nástrojů"};
    // The file menu and the job's commands (MainFileMenu.cpp).
    QAction Load2DMNU{QString::fromUtf8("Otevřít 2D")};
    QAction Load3DMnu{QString::fromUtf8("Načíst 3D")};
    QAction Save2DMnu{QString::fromUtf8("Uložit 2D")};
    QAction Save3DMnu{QString::fromUtf8("Uložit 3D")};
    QAction NotesMNU{QString::fromUtf8("Poznámky")};
    QAction Edit3DMNU{QString::fromUtf8("Editace 3D")};
    QAction SkutecnyCasMnu{QString::fromUtf8("Skutečný čas")};
    QAction OdhadCasuMnu{QString::fromUtf8("Odhad času")};
    QAction JoblistMNU{QString::fromUtf8("Job list")};
    QAction StatsMNU{QString::fromUtf8("Statistiky")};
    QAction ToolParamMnu{QString::fromUtf8("Parametry obrábění")};
    QAction AllOneToolMnu{QString::fromUtf8("Vše jedním nástrojem")};
    QAction CycleTcheckFirstMNU{QString::fromUtf8("Výchozí měření")};
    QAction SingleBlockMNU{QString::fromUtf8("Po blocích")};
    QAction VolbaStroje{QString::fromUtf8("Nastavení stroje")};
    // The service menus and the view toggles (MainServiceMenu.cpp).
    QAction CorrectionMNU{QString::fromUtf8("Korekce")};
    QAction ExitMnu{QString::fromUtf8("Konec")};
    QAction TCPosMNU{QString::fromUtf8("Polohy výměny")};
    QAction ToolCam3dMnu{QString::fromUtf8("Nástroj (3D)")};
    // One tick maximizes the window (armed by the start-up).
    QTimer TimerWinMax;
    void TimerWinMaxTimer();

    // The main menus the activities switch off and on (MenuOff, MenuOn).
    QMenu* SouborMnu = nullptr;
    QMenu* NastrojeMnu = nullptr;
    QMenu* StrojMnu = nullptr;
    QMenu* LayerMnu = nullptr;
    QMenu* Zobrazen1 = nullptr;
    // The settings panel on the right, the input LEDs on the left of the view.
    class TPanelSet* PanelSet = nullptr;
    // The milling panel, shown instead of the settings panel while a job runs.
    class TPanelMill* PanelMill = nullptr;
    // The machine menu's cycle start and homing.
    QAction ObrabMnu{QString::fromUtf8("Obrábění")};
    QAction ReferenceMnu{QString::fromUtf8("Nalezení počátku a zaparkování")};
    QAction RefoffsetsMNU{QString::fromUtf8("Referenční body")};
    class TPanelInputLed* PanelInputLed = nullptr;
    // The YLP operator screen over the client area (GUItype 1).
    class TPanelYlp* PanelYlp = nullptr;
    // SbtnViewTop, SbtnViewLeft, SbtnViewFront, SbtnViewobjects,
    // SbtnViewlimits, SbtnViewToolView.
    std::array<TPictureButton*, 6> viewButtons{};
    // The machine-state line in the status bar; the machine states write its
    // text and colours (stats/StateLine.h).
    QLabel LabMachineState;

    // The one-shot timer that ends the start-up, the 40 ms supervision, the
    // 50 ms tool-release button and the independent Z axis while the torch
    // cuts (5 ms until height control arms it with its own period).
    QTimer TimerWarning;
    QTimer IntTimer;
    QTimer ToolReleaseTimer;
    QTimer IndepZAxisTimer;
    void IntTimerTimer();
    void ToolReleaseTimerTimer();
    void IndepZAxisTimerTimer();
    // The cause box's warning shape.
    QFrame* ShIntrWarn = nullptr;

    // The status bar's position, angle and one-tool fields.
    class TPositionBar* PositionBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The keyboard, the wheel and the resize go to the core's handlers
    // (mainwindow/window/MainFormKeys.h).
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The shut-down; an operator who goes back keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FirstShow();
    class QDockWidget* AddPanelDock(QWidget* content, Qt::DockWidgetArea area, const char* name);
    void CreateViewMenu();
    void CreateMenusAndPanels();
    void ShowPanelPart(const std::string& part);
    void CreateInterruptBox();
    // The plasma panel docked at the bottom with MainPanelPlasmaSet.
    void PlacePlasmaPanel();
    class QDockWidget* plasmaDock_ = nullptr;
    void CreateMillPanel();
    void CreateFileMenu();
    void ShowFileMenuState();
    void CreateServiceMenu();
    void AddZoomPanels(QWidget* box);
    // A press on the panel outside its picture zooms in while held.
    void AddHeldZoomIn(TPictureButton* panel);
    QTimer GLZoomTimer;
    class QDockWidget* panelSetDock_ = nullptr;
    class QDockWidget* panelMillDock_ = nullptr;
    void CreateTimers();
    void CreateStateLine();
    void Use2DView();
    void ShowViewChange();

    QWidget* view_ = nullptr;

    bool shown_ = false;
    bool inFirstShow_ = false;  // the start-up runs inside the first show
};

}  // namespace tolvex
