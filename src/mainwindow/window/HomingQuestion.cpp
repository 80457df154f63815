/*
 * Composes the homing question from the message table, the positions and the folders, then puts it
 * to the operator.
 */
#include "mainwindow/window/HomingQuestion.h"

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "platform/Folders.h"

namespace tolvex {

std::vector<std::string> HomingQuestionLines(const AxisPos4& p, const AxisPos4& park) {
    const auto four = [](const AxisPos4& a) {
        return FormatFixed3(a.X) + "," + FormatFixed3(a.Y) + "," + FormatFixed3(a.Z) + "," + FormatFixed3(a.A);
    };
    // The order is the dialog's line order, so an entry must not be moved or dropped.
    return {Msg(75),          Msg(76),
            Msg(77) + four(p), Msg(78),
            Msg(79),          Msg(80) + four(park),
            Msg(81) + Glob.ProgDir, Msg(82) + CurrentFolder(),
            Msg(83) + StartVars.RunPar};
}

bool AskHoming(const std::vector<std::string>& lines) {
    Question q;
    q.dialog = RefQuestDialogName;
    q.text = lines.empty() ? std::string() : lines.front();
    q.items = lines;
    q.safeResult = MrNo;
    // Any result other than MrYes counts as a refusal.
    return Op().Ask(q).result == MrYes;
}

}  // namespace tolvex
