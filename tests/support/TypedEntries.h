#pragma once
// What the form tests type into every number a form stores, and what they
// need around it: the shipped configuration read from a program folder, and
// the message boxes answered with OK.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Operator.h"
#include "config/ConfigFile.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "support/AcceptingOperator.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"

namespace tolvex::test {

// A sign, a blank, an exponent, a number over 32 bits, a decimal comma, a
// word and nothing.
inline constexpr const char* kTypedEntries[] = {"-5", "+5", " 5", "1e3", "3000000000", "1,5", "inf", ""};

// The shipped configuration in `dir`, read clean; `file` is its path.
inline void LoadShippedConfiguration(TempProgDir& dir, std::string& file) {
    dir.Write("Default.cfg", ShippedFile("Default.cfg"));
    dir.Write("Img/dezazaverazir.ysf", ShippedFile("Img/dezazaverazir.ysf"));
    dir.Write("Logs/.keep", "");
    file = dir.File("Default.cfg");
    AcceptingOperator reader;
    OperatorScope scope(reader);
    FileToParam(file);
    ASSERT_TRUE(reader.texts.empty()) << ::testing::PrintToString(reader.texts);
}

// Takes every message box shown with OK, noting its text.
class MsgBoxAnswers {
public:
    MsgBoxAnswers() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<TTolvMsgDialog*>(QApplication::activeModalWidget())) {
                boxes.push_back(box->findChild<QLabel*>("LabMsgText")->text().simplified().toStdString());
                QTest::mouseClick(box->findChild<QWidget*>("SbtnOk"), Qt::LeftButton);
            }
        });
        timer_.start(5);
    }
    std::vector<std::string> boxes;

private:
    QTimer timer_;
};

}  // namespace tolvex::test
