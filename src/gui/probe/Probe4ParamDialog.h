#pragma once
#include "gui/probe/ProbeParamForm.h"

namespace tolvex {

// The parameter dialog of the boss-centre cycle.
class TProbe4ParamDialog : public TProbeParamForm {
    Q_OBJECT
public:
    explicit TProbe4ParamDialog(QWidget* owner = nullptr) : TProbeParamForm(4, owner) {}
};

}  // namespace tolvex
