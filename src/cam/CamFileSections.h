#pragma once
#include <string>

namespace tolvex {

// The CAM area's sections of a drawing file (TOOLS, CAMOPLIST, TECH, PLUNGES,
// OUTS) as the drawing file's reader and writer call them. Until the CAM area
// installs its own, the stand-in clears the operation table and writes and
// reads no section.
class CamFileSections {
public:
    virtual ~CamFileSections() = default;

    // TToolDialog.InitOps: empties the CAM operation table.
    virtual void InitOps();

    // The writers append their section to the file's text. SaveMillSet
    // reports its own failure and the save goes on; a false from the others
    // ends the save.
    virtual bool SaveMillSet(std::string&) { return true; }
    virtual bool SaveCamOps(std::string&) { return true; }
    virtual bool SaveToolTech(std::string&) { return true; }
    virtual bool SaveToolPlunges(std::string&) { return true; }
    virtual bool SaveToolOuts(std::string&) { return true; }

    // The readers find their section in the named file themselves.
    virtual void LoadMillSet(const std::string&) {}
    virtual void LoadCamOps(const std::string&) {}
    virtual void LoadToolTech(const std::string&) {}
    virtual void LoadToolPlunges(const std::string&) {}
    virtual void LoadToolOuts(const std::string&) {}
};

// The CAM area's own sections object, which the program installs: its
// InitOps is the operation table's (cam/CamOps.h); its writers and readers
// are still those of the stand-in.
class CamAreaSections final : public CamFileSections {
public:
    void InitOps() override;
};
CamAreaSections& TheCamSections();

CamFileSections& CamSections();
// Null puts the stand-in back.
void InstallCamSections(CamFileSections* sections);

}  // namespace tolvex
