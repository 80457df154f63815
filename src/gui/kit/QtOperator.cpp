#include "gui/kit/QtOperator.h"

#include <QApplication>
#include <QMessageBox>

#include "base/Log.h"
#include "base/PlainMessage.h"

namespace tolvex {

void QtOperator::RegisterAsk(const std::string& dialog, AskHandler handler) {
    if (handler)
        ask_[dialog] = std::move(handler);
    else
        ask_.erase(dialog);
}

void QtOperator::RegisterShow(const std::string& target, ShowHandler handler) {
    if (handler)
        show_[target] = std::move(handler);
    else
        show_.erase(target);
}

Answer QtOperator::Ask(const Question& question) {
    auto it = ask_.find(question.dialog);
    if (it != ask_.end()) return it->second(question);
    if (!question.text.empty() || question.dialog == PlainMessageName) {
        QMessageBox box(QMessageBox::Information, "Tolvex", QString::fromStdString(question.text), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);  // message texts and file names, never markup
        box.exec();
    }
    if (question.dialog == PlainMessageName) return Answer{1, {}};
    return UnansweredQuestion(question);
}

void QtOperator::ProcessMessages() { QCoreApplication::processEvents(); }

void QtOperator::Show(const std::string& target, const std::string& text) {
    auto it = show_.find(target);
    if (it != show_.end())
        it->second(text);
    else if (unknownTargets_.insert(target).second)
        Log.AddSysLog("Err:No form shows " + target);
}

void QtOperator::Show(Display what, const std::string& text) { Show(ControlOf(what), text); }

const char* ControlOf(Display what) {
    switch (what) {
    case Display::RunFeed: return "LbRunPosuv";
    case Display::RunFeedPercent: return "LbRunPosuvProc";
    case Display::IdleFeed: return "LbIdlePosuv";
    case Display::IdleFeedPercent: return "LbIdlePosuvProc";
    case Display::RunSpindleSpeed: return "LbRunOtacky";
    case Display::RunSpindlePercent: return "LbRunOtackyProc";
    case Display::IdleSpindleSpeed: return "LbIdleOtacky";
    case Display::IdleSpindlePercent: return "LbIdleOtackyProc";
    case Display::RunFeedOverrideBar: return "RunFeedOverrideBar";
    case Display::RunSpindleOverrideBar: return "RunSpindleOverrideBar";
    case Display::IdleFeedOverrideBar: return "FeedOverrideBar";
    case Display::IdleSpindleOverrideBar: return "SpindleOverrideBar";
    case Display::FeedOverrideMinusShown: return "SBtnPosuvMinus";
    case Display::FeedOverridePlusShown: return "SBtnPosuvPlus";
    case Display::SpindleOverrideMinusShown: return "SbtnOtackyMinus";
    case Display::SpindleOverridePlusShown: return "SbtnOtackyPlus";
    case Display::RunFeedOverrideBarShown: return "PrgbarRunFOver";
    case Display::RunSpindleOverrideBarShown: return "PrgBarRunSover";
    case Display::RunFeedOverrideRange: return "PrgbarRunFOverRange";
    case Display::IdleFeedOverrideRange: return "PrgbarIdleFOverRange";
    case Display::RunSpindleOverrideRange: return "PrgBarRunSoverRange";
    case Display::IdleSpindleOverrideRange: return "PrgBarIdleSoverRange";
    // The job's feed fills the running panel's feed fields.
    case Display::ProgramFeed: return "LbRunPosuv";
    case Display::ProgramFeedUnit: return "LbRunFeedUnit";
    case Display::ProgramFeedPercent: return "LbRunPosuvProc";
    case Display::Position: return "ViewPos";
    case Display::PositionIp2: return "ViewPosIp2";
    case Display::PositionIp3: return "ViewPosIp3";
    case Display::IndepZPosition: return "LbIndepZPos";
    case Display::YlpPanel: return "PanelYlp";
    case Display::YlpPositionGrid: return "TMainForm.YlpStrGridPositionView";
    case Display::TorchHeight: return "LbThcheight";
    case Display::TorchHeightMax: return "LbThcMax";
    case Display::TorchHeightMin: return "LbThcMin";
    case Display::TorchOn: return "PlasmaState";
    case Display::PlasmaSpeed: return "LbThcVel";
    case Display::MpgAxis: return "AxisSwitch";
    case Display::MpgStep: return "StepSwitch";
    case Display::MpgSpindleSpeed: return "MpgSpinSpd";
    case Display::SpindleSwitchPicture: return "ImgSpin";
    case Display::SpindleSwitchCaption: return "LabSpin";
    case Display::ProbeType: return "LabStatbarProbeType";
    case Display::ProbeOrder: return "LabStatBarProbeOrder";
    case Display::ProbeState: return "labStatbarProbeState";
    case Display::LogViewer: return "TErrLogDialog";
    case Display::HomeStateX: return "RefStatX";
    case Display::HomeStateY: return "RefStatY";
    case Display::HomeStateZ: return "RefStatZ";
    case Display::HomeStateA: return "RefStatA";
    case Display::HomeDistanceX: return "RefDistX";
    case Display::HomeDistanceY: return "RefDistY";
    case Display::HomeDistanceZ: return "RefDistZ";
    case Display::HomeDistanceA: return "RefDistA";
    case Display::MpgPositionX: return "MpgPosX";
    case Display::MpgPositionY: return "MpgPosY";
    case Display::MpgPositionZ: return "MpgPosZ";
    case Display::MpgPositionA: return "MpgPosA";
    }
    return "";
}

QtOperator& GuiOperator() {
    static QtOperator instance;
    return instance;
}

}  // namespace tolvex
