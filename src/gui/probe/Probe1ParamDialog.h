#pragma once
#include "gui/probe/ProbeParamForm.h"

namespace tolvex {

// The parameter dialog of the corner (and edge) cycle.
class TProbe1ParamDialog : public TProbeParamForm {
    Q_OBJECT
public:
    explicit TProbe1ParamDialog(QWidget* owner = nullptr) : TProbeParamForm(1, owner) {}
};

}  // namespace tolvex
