// Stored files in the state a disk or a hand leaves them, met by the whole
// program at its starts.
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
#include "platform/FileOps.h"
#include "support/RunTests.h"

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
    EXPECT_TRUE(asked.contains(QString::fromStdString(cfg))) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Default.bak")) << asked.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(cfg + ".damaged/x"));
    std::string bak;
    ASSERT_EQ(ReadFileContent(ProgFile("Default.bak"), bak), 0);
    EXPECT_TRUE(bak == good) << "the last good copy";
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
