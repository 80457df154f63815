#pragma once

namespace tolvex {

// A seam of one interface, built one way for every such seam: a lower area
// declares the interface and calls it, an upper one installs its object
// (the wiring, app/ProgramServices.cpp). Until then, and after nullptr is
// installed, the seam's stand-in answers (`StandIn`: does nothing, or keeps
// what it is told).
template <class Interface, class StandIn>
class InterfaceSeam {
public:
    Interface& Get() { return installed_ ? *installed_ : standIn_; }
    // The installed object; nullptr while the stand-in answers.
    Interface* Installed() const { return installed_; }
    void Install(Interface* object) { installed_ = object; }
    StandIn& Standing() { return standIn_; }

private:
    StandIn standIn_{};
    Interface* installed_ = nullptr;
};

}  // namespace tolvex
