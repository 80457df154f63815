/*
 * Turns a statistics record into text made of bracketed sections and puts that text in place of
 * the file on disk. The writer class collects the whole text in one string, where a shared wrapper
 * puts the opening and closing line around each section body. Plain numbers and homing histories
 * come from tables that pair a key with a field, while the other sections spell out their keys
 * here. Saving goes in the order folder, backup, replacement, and the first step that returns an
 * error stops the ones after it.
 */
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "base/Version.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "stats/StatsFile.h"
#include "stats/StatsFileFormat.h"

namespace tolvex {
namespace {

std::string B(uint8_t flag) {
    std::string text;
    BoolToText(flag, text);
    return text;
}

// Holds only a reference to the record, which must outlive the writer. An instance is good for one
// call of Text, since that call moves the collected string out.
class StatsWriter {
public:
    explicit StatsWriter(const TRstatistic& r) : r_(r) {}

    std::string Text() {
        Line("Tolvex statistic file");
        Line(std::string("TolvexVer=") + kProgVersion);
        for (StatsSection s : {StatsSection::System, StatsSection::Axes, StatsSection::Outputs, StatsSection::Ref})
            Section(s, [&] { Numbers(s); });
        Section(StatsSection::RefStatData, [&] { Histories(); });
        Section(StatsSection::SpindleData, [&] {
            std::string list;
            for (int32_t v : r_.SpinHist) list += std::to_string(v) + ";";
            Key("Spindle", list);
        });
        // This section and the next are left out completely when they do not apply. The other
        // sections keep their opening and closing lines even when their body writes nothing.
        if (r_.UseIndepZStat) Section(StatsSection::IndepZ, [&] { Samples(); });
        if (!r_.ProbeChars.empty()) Section(StatsSection::ProbeCharData, [&] { ProbeChars(); });
        Section(StatsSection::Tools, [&] {
            // The number in the key is the element's position, found from its address, so the
            // third tool is written as T2. This needs the loop variable to be a reference: a copy
            // would have an address outside the array.
            for (const TToolStat& t : r_.Tools)
                Key("T" + std::to_string(&t - r_.Tools.data()), std::to_string(t.UnloadCnt) + ";" +
                                                                   std::to_string(t.NewToolCnt) + ";" +
                                                                   std::to_string(t.MeasureCnt));
        });
        Section(StatsSection::Errors, [&] {
            for (const TRerrStat& e : r_.Errors)
                Line(StatsG(e.Time) + ";" + std::to_string(e.Code) + ";" + StatsCleanText(e.Text));
        });
        // A member is not moved implicitly on return, so without std::move the whole text would be
        // copied.
        return std::move(text_);
    }

private:
    void Line(const std::string& line) { text_ += line + "\r\n"; }
    void Key(const std::string& key, const std::string& value) { Line("  " + key + "=" + value); }

    template <typename Body>
    void Section(StatsSection s, Body body) {
        Line(std::string("[") + StatsSectionName(s) + "]");
        body();
        Line(std::string("[END") + StatsSectionName(s) + "]");
    }

    void Numbers(StatsSection s) {
        // The table, shared with the reader, only takes the fields' addresses,
        // except that it creates the Outputs entries it names: those are
        // written from a copy, so that a record without them stays as it is.
        TRstatistic* target = const_cast<TRstatistic*>(&r_);
        TRstatistic copy;
        // Every field the Outputs table names has to be copied here as well. One left out would be
        // written with the value it has in a fresh TRstatistic.
        if (s == StatsSection::Outputs) {
            copy.Outputs = r_.Outputs;
            copy.SpinStart = r_.SpinStart;
            copy.SpinCCWStart = r_.SpinCCWStart;
            copy.SpinTime = r_.SpinTime;
            target = &copy;
        }
        for (const TStatsNumber& n : StatsNumbers(*target, s)) {
            std::string value;
            // The variant holds a pointer and get_if returns a pointer to that, hence the double
            // dereference. A field type added to the variant needs its own branch, because
            // std::get in the last one throws for anything but long double*.
            if (auto* p = std::get_if<int32_t*>(&n.field)) value = std::to_string(**p);
            else if (auto* q = std::get_if<int64_t*>(&n.field)) value = std::to_string(**q);
            else if (auto* d = std::get_if<double*>(&n.field)) value = StatsF(**d);
            else value = StatsF(*std::get<long double*>(n.field));
            Key(n.key, value);
        }
    }

    void Histories() {
        for (const TStatsHistoryList& l : StatsHistoryLists(const_cast<TRstatistic&>(r_))) {
            std::string list;
            // Each key carries a single axis taken from all entries, unwritten ones included, so
            // the place in the list remains the history index.
            for (const TRefAxes& entry : *l.history) list += StatsF4(entry[l.axis]) + ";";
            Key(l.key, list);
        }
    }

    void Samples() {
        Key("IndepZIndex", std::to_string(r_.IndepZIndex));
        // The first column is the number at the end of the IndepZData key; the rest name the
        // values in the order joined below, so both must change together.
        Line(" SampleNum ; Time ; Dir ; InCont ; InCal ; Pos ; SpeedSet ; SpeedCalc ; Torchon");
        for (size_t i = 0; i < r_.IndepZSamples.size(); ++i) {
            const TIndepZSample& s = r_.IndepZSamples[i];
            Key("IndepZData" + std::to_string(i), std::to_string(s.Time) + ";" + std::to_string(s.Dir) + ";" +
                                                      B(s.InCont) + ";" + B(s.InCal) + ";" +
                                                      StatsF(s.Pos) + ";" + StatsF(s.SpeedSet) + ";" +
                                                      StatsF(s.SpeedCalc) + ";" + B(s.Torchon));
        }
    }

    void ProbeChars() {
        for (size_t i = 0; i < r_.ProbeChars.size(); ++i) {
            const TRProbeChar& p = r_.ProbeChars[i];
            const std::string stem = "PChar" + std::to_string(i);
            Key(stem + "Name", StatsCleanText(p.Name));
            Key(stem + "Color", std::to_string(p.Color));
            Key(stem + "Date", StatsD(p.Date));
            Key(stem + "PtCount", std::to_string(p.PtCount));
            Key(stem + "CalD", StatsG(p.CalD));
            Key(stem + "SpreadCnt", StatsG(p.SpreadCnt));
            // Without points there is no Pts line at all, rather than one with an empty list.
            if (p.Pts.empty()) continue;
            std::string list;
            for (long double v : p.Pts) list += StatsF4(v) + ";";
            // Goes through Line and not Key, so this entry has no leading spaces, unlike the
            // others of the section.
            Line(stem + "Pts=" + list);
        }
    }

    const TRstatistic& r_;
    std::string text_;
};

}  // namespace

std::string StatisticText(const TRstatistic& r) { return StatsWriter(r).Text(); }

std::string StatisticBackupName(const std::string& fileName) { return fileName + ".bak"; }

bool SaveStatistic(const TRstatistic& r, const std::string& fileName) {
    const std::string folder = std::filesystem::path(fileName).parent_path().string();
    // A bare file name has an empty parent path and needs no folder.
    int err = folder.empty() || FileExists(folder) ? 0 : CreateFolder(folder);
    // The previous file stays whole until the new one is complete.
    if (err == 0) err = BackupBeforeSave(fileName, StatisticBackupName(fileName));
    // The text is built only once the backup has succeeded.
    if (err == 0) err = ReplaceFileContent(fileName, StatisticText(r), true);
    // Whichever step failed, the outcome is the same log code and message; only the system error
    // text tells them apart.
    if (err != 0) {
        Log.AddSysLog("Err:save statistic FAILED ErCode:" + SystemErrorText(err), 5106);
        ShowMsg(Msg(322), MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Sys:Save Stats OK", 0);
    return true;
}

}  // namespace tolvex
