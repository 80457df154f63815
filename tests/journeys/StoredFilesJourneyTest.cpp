// Stored files in the state a disk or a hand leaves them, met by the whole
// program at its starts.
#include <QImage>
#include <QLabel>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "platform/FileOps.h"
#include "support/RunTests.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagFile.h"

namespace tolvex::test {
namespace {

class StoredFilesJourney : public Journey {
protected:
    // The program closed and started again (as StartAgainToReady) with the
    // start's messages answered: OK to each one that names `words`.
    bool StartAgainTelling(const char* words) {
        CloseProgram();
        ResetToProgramStart();
        answers = std::make_unique<Answers>();
        AnswerToolChanges();
        answers->When("TolvMsgDialog", OkToMessageSaying(said, words));
        return StartToReady();
    }
    // The pictures the buttons asked for and did not find, as the system
    // log's files have them so far (the lines, so that a failure shows them).
    std::vector<std::string> PicturesNotFound() const {
        std::vector<std::string> lines;
        for (const auto& entry : std::filesystem::directory_iterator(ProgFile("Logs"))) {
            std::string text;
            if (ReadFileContent(entry.path().string(), text) != 0) continue;
            for (size_t at = text.find("Err:Img btn not found"); at != std::string::npos;
                 at = text.find("Err:Img btn not found", at + 1))
                lines.push_back(text.substr(at, text.find('\n', at) - at));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    bool PicturesThere() const { return std::filesystem::is_regular_file(StylePicturePath("Btn118x33.bmp")); }
    std::vector<QString> said;
};

// Of the window's pixels, the share the screen shows as the window draws
// them: what the operator sees of it.
double ShownOnScreen(QWidget* window) {
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (own.isNull()) return 0;
    return 1.0 - double(PixelsUnlike(ScreenWhere(window), own)) / (double(own.width()) * own.height());
}

// A folder in the style file's place: the start tells it and goes on with
// the built-in colours, the folder kept aside. The next start finds no style
// file and says so; at both the buttons find their pictures, as with the
// style whole.
TEST_F(StoredFilesJourney, AFolderInPlaceOfTheStyleFileLeavesTheButtonsTheirPictures) {
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_TRUE(PicturesThere());
    const std::vector<std::string> notFound = PicturesNotFound();

    const std::string style = ProgFile("Img/dezazaverazir.ysf");
    std::filesystem::remove(style);
    std::filesystem::create_directories(style + "/x");
    ASSERT_TRUE(StartAgainTelling("dezazaverazir.ysf")) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_TRUE(std::filesystem::is_directory(style + ".damaged/x"));
    EXPECT_TRUE(PicturesThere()) << StylePicturePath("Btn118x33.bmp");
    EXPECT_EQ(PicturesNotFound(), notFound);

    ASSERT_TRUE(StartAgainTelling("dezazaverazir.ysf")) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_TRUE(PicturesThere()) << StylePicturePath("Btn118x33.bmp");
    EXPECT_EQ(PicturesNotFound(), notFound);
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(said[1].contains(QString::fromUtf8("vizuální styl nenalezen:dezazaverazir.ysf"))) << said[1].toStdString();
}

// The shop's tool-type file with a preset that does not read (a hand
// edit): each start tells it with its line, the file stays the shop's with
// a copy kept beside it, and the program runs on every other value of it.
TEST_F(StoredFilesJourney, AToolTypePresetThatDoesNotReadIsToldAtEveryStart) {
    const std::string types = ProgFile("Int/TTypeDef.ytf");
    std::string text;
    ASSERT_EQ(ReadFileContent(types, text), 0);
    const std::string key = "\r\n  GeoValDlow=";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + key.size();
    text.replace(from, text.find("\r\n", from) - from, "12.5abc");
    ASSERT_EQ(ReplaceFileContent(types, text, false), 0);
    const size_t line = static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(from), '\n')) + 1;
    for (int start = 0; start < 2; ++start) {
        said.clear();
        if (start == 0) {
            answers->When("TolvMsgDialog", OkToMessageSaying(said, "TTypeDef.ytf"));
            ASSERT_TRUE(StartToReady()) << Describe();
        } else {
            ASSERT_TRUE(StartAgainTelling("TTypeDef.ytf")) << Describe();
        }
        EXPECT_TRUE(answers->AllGiven()) << Describe();
        ASSERT_EQ(said.size(), 1u) << "start " << start;
        EXPECT_TRUE(said[0].contains(QString::fromStdString(" " + std::to_string(line) + ": GeoValDlow=12.5abc")))
            << said[0].toStdString();
        std::string kept, now;
        ASSERT_EQ(ReadFileContent(types + ".damaged", kept), 0);
        ASSERT_EQ(ReadFileContent(types, now), 0);
        EXPECT_EQ(kept, text);
        EXPECT_EQ(now, text) << "the shop's file stays";
        EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    }
}

// A folder in the configuration file's place with its backup beside it:
// the start asks, on the message box that is there this early, whether to
// start with the backup; yes starts the program on it to Ready, the folder
// kept aside and the backup as it was.
TEST_F(StoredFilesJourney, AnUnreadableConfigurationStartsOnItsBackupAtTheOperatorsYes) {
    const std::string cfg = ProgFile("Default.cfg");
    std::string good;
    ASSERT_EQ(ReadFileContent(cfg, good), 0);
    ASSERT_EQ(RenameFile(cfg, ProgFile("Default.bak")), 0);
    std::filesystem::create_directories(cfg + "/x");
    QString asked;
    answers->When("TolvMsgDialog", [&asked](QWidget* box) {
        if (auto* text = box->findChild<QLabel*>("LabMsgText")) asked = text->text();
        return ClickSoon(box, "SbtnYes");
    });
    ASSERT_TRUE(StartToReady()) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    // The box breaks a run of 35 characters without a blank over its lines.
    QString joined = asked;
    joined.remove('\r').remove('\n');
    EXPECT_TRUE(joined.contains(QString::fromStdString(cfg))) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Default.bak")) << asked.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(cfg + ".damaged/x"));
    std::string bak;
    ASSERT_EQ(ReadFileContent(ProgFile("Default.bak"), bak), 0);
    EXPECT_TRUE(bak == good) << "the last good copy";
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

// The start before could not read the configuration and kept it aside: this
// start offers its backup too, and the operator's Return takes the box's
// default, Yes, which starts the program on the backup to Ready.
TEST_F(StoredFilesJourney, AConfigurationKeptAsideStartsOnItsBackupAtTheOperatorsReturn) {
    const std::string cfg = ProgFile("Default.cfg");
    std::string good;
    ASSERT_EQ(ReadFileContent(cfg, good), 0);
    ASSERT_EQ(RenameFile(cfg, ProgFile("Default.bak")), 0);
    ASSERT_EQ(ReplaceFileContent(cfg + ".damaged", good.substr(0, good.size() / 2), false), 0);
    QString asked;
    bool yesIsBold = false;
    answers->When("TolvMsgDialog", [&](QWidget* box) {
        if (auto* text = box->findChild<QLabel*>("LabMsgText")) asked = text->text();
        if (auto* yes = box->findChild<QLabel*>("LabYes")) yesIsBold = yes->font().bold();
        KeySoon(box, Qt::Key_Return);
        return true;
    });
    ASSERT_TRUE(StartToReady()) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_TRUE(asked.contains("Default.cfg.damaged")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Default.bak")) << asked.toStdString();
    EXPECT_TRUE(yesIsBold) << "the default the operator sees";
    std::string now, bak;
    ASSERT_EQ(ReadFileContent(cfg, now), 0);
    ASSERT_EQ(ReadFileContent(ProgFile("Default.bak"), bak), 0);
    EXPECT_TRUE(now == good) << "started on the backup";
    EXPECT_TRUE(bak == good) << "the last good copy";
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

// A damaged file's message during the start, on the bare screen the program
// runs on (no window manager to raise or repaint a window): the screen shows
// the box as it draws itself, its text and its OK, before the operator
// answers it; not a black or a covered rectangle.
TEST_F(StoredFilesJourney, AStartsMessageIsOnTheScreenBeforeItIsAnswered) {
    struct Case {
        const char* file;
        const char* words;
    };
    const Case cases[] = {
        {"Default.cfg", "Default.cfg"}, {"Gcode.gcfg", "Gcode.gcfg"}, {"Img/dezazaverazir.ysf", "dezazaverazir.ysf"}};
    std::string whole[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) ASSERT_EQ(ReadFileContent(ProgFile(cases[i].file), whole[i]), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t i = &c - cases;
        if (i > 0) {
            CloseProgram();
            ResetToProgramStart();
            // Each start meets one damaged file.
            ASSERT_EQ(ReplaceFileContent(ProgFile(cases[i - 1].file), whole[i - 1], false), 0);
        }
        const std::string path = ProgFile(c.file);
        // Cut inside a line, as a write the power took away leaves it.
        const size_t cut = whole[i].find('=', whole[i].size() / 2) + 2;
        ASSERT_LT(cut, whole[i].size());
        ASSERT_EQ(ReplaceFileContent(path, whole[i].substr(0, cut), false), 0);

        double best = 0;
        bool readable = false;
        QString text;
        answers = std::make_unique<Answers>();
        AnswerToolChanges();
        answers->When("TolvMsgDialog", [&](QWidget* box) {
            auto* label = box->findChild<QLabel*>("LabMsgText");
            if (!label || !label->text().contains(QString::fromUtf8(c.words))) return false;
            text = label->text();
            readable = TextReadableOnScreen(box, "LabMsgText");
            // The screen may take a moment to show a box just mapped: the
            // answer waits for it, up to the bound of an answer.
            best = std::max(best, ShownOnScreen(box));
            return readable && best >= 0.98 && ClickSoon(box, "SbtnOk");
        });
        ASSERT_TRUE(StartToReady()) << Describe();
        EXPECT_TRUE(readable) << text.toStdString();
        EXPECT_GE(best, 0.98) << "the share of the box the screen showed, at best: " << text.toStdString();
        EXPECT_TRUE(answers->AllGiven()) << Describe();
        EXPECT_TRUE(answers->unexpected.empty()) << Describe();
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    }
}

// A magazine that keeps its state in files (automatic tool change, no
// tool-release input). A new installation has none and starts without a
// word. Once a start found a folder in the first file's place and kept it
// aside, the next start finds the place empty: its box names the file, the
// cause, the kept copy and the way out, and the Start panel says the
// machine is locked for it.
TEST_F(StoredFilesJourney, AMagazineFileKeptAsideIsToldAgainAtTheNextStart) {
    SetCfg("AutomatickaVymena", "TRUE");
    ASSERT_TRUE(StartToReady()) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << "a new installation's start tells nothing" << Describe();
    // The state as the program keeps it after a tool change, in the first
    // file's place a folder.
    const std::string state = ToolMagFileText(Glob, SpindleTool, StaticCorrections, DynamicCorrections);
    for (const char* f : {"ToolMag2.tmp", "ToolMag3.tmp"}) ASSERT_EQ(ReplaceFileContent(ProgFile(f), state, false), 0);
    std::filesystem::create_directories(ProgFile("ToolMag1.tmp/x"));
    ASSERT_TRUE(StartAgainTelling("ToolMag1.tmp")) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_TRUE(std::filesystem::is_directory(ProgFile("ToolMag1.tmp.damaged/x")));

    ASSERT_TRUE(StartAgainTelling("ToolMag1.tmp")) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    ASSERT_EQ(said.size(), 2u);
    QString told = said[1];
    told.remove('\r').remove('\n');
    for (const char* words : {"soubor neexistuje", "ToolMag1.tmp.damaged", "ze souboru ToolMag2.tmp",
                              "tlačítkem OK ve správci nástrojů"})
        EXPECT_TRUE(told.contains(QString::fromUtf8(words))) << words << ": " << said[1].toStdString();
    EXPECT_TRUE(WaitUntil([this] { return LabelText(Window().PanelSet, "LabIntr") == QString::fromUtf8("Chyba disku"); }))
        << Describe();
    EXPECT_FALSE(std::filesystem::exists(ProgFile("ToolMag1.tmp"))) << "nothing written over the state";
}

}  // namespace
}  // namespace tolvex::test
