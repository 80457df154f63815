#pragma once
#include <string>

namespace tolvex {

// The CAM area's sections of a drawing file (TOOLS, CAMOPLIST, TECH, PLUNGES,
// OUTS) as the drawing file's reader and writer call them. The stand-in
// clears the operation table and writes and reads no section; the program
// installs the CAM area's own (TheCamSections).
class CamFileSections {
public:
    virtual ~CamFileSections() = default;

    // TToolDialog.InitOps: empties the CAM operation table.
    virtual void InitOps();

    // The writers append their section to the text of the file `fileName`
    // (named in their log lines). SaveMillSet reports its own failure and the
    // save goes on; a false from the others ends the save.
    virtual bool SaveMillSet(const std::string&, std::string&) { return true; }
    virtual bool SaveCamOps(const std::string&, std::string&) { return true; }
    virtual bool SaveToolTech(const std::string&, std::string&) { return true; }
    virtual bool SaveToolPlunges(const std::string&, std::string&) { return true; }
    virtual bool SaveToolOuts(const std::string&, std::string&) { return true; }

    // The readers find their section in the named file themselves.
    virtual void LoadMillSet(const std::string&) {}
    virtual void LoadCamOps(const std::string&) {}
    virtual void LoadToolTech(const std::string&) {}
    virtual void LoadToolPlunges(const std::string&) {}
    virtual void LoadToolOuts(const std::string&) {}
};

// The CAM area's own sections object, which the program installs: the
// operation table's InitOps (cam/CamOps.h) and the sections of cam/files/.
class CamAreaSections final : public CamFileSections {
public:
    void InitOps() override;
    bool SaveMillSet(const std::string& fileName, std::string& out) override;
    bool SaveCamOps(const std::string& fileName, std::string& out) override;
    bool SaveToolTech(const std::string& fileName, std::string& out) override;
    bool SaveToolPlunges(const std::string& fileName, std::string& out) override;
    bool SaveToolOuts(const std::string& fileName, std::string& out) override;
    void LoadMillSet(const std::string& fileName) override;
    void LoadCamOps(const std::string& fileName) override;
    void LoadToolTech(const std::string& fileName) override;
    void LoadToolPlunges(const std::string& fileName) override;
    void LoadToolOuts(const std::string& fileName) override;
};
CamAreaSections& TheCamSections();

CamFileSections& CamSections();
// Null puts the stand-in back.
void InstallCamSections(CamFileSections* sections);

}  // namespace tolvex
