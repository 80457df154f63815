#pragma once
#include "gui/probe/ProbeParamForm.h"

namespace tolvex {

// The parameter dialog of the hole-centre cycle.
class TProbe3ParamDialog : public TProbeParamForm {
    Q_OBJECT
public:
    explicit TProbe3ParamDialog(QWidget* owner = nullptr) : TProbeParamForm(3, owner) {}
};

}  // namespace tolvex
