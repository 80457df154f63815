#pragma once
#include <QWidget>
#include <map>
#include <string>

namespace tolvex {

// The configuration dialog's pages of the independent Z axis, the
// precision, the sensors, the probe, the tool change and the automatics,
// one file each. The settings their controls show are the core's tables
// (settings/SettingPagesTools.h); these only place the controls. `pages`
// are the dialog's pages and sub-pages by name, `controls` the register of
// its bound controls.
using TWidgetMap = std::map<std::string, QWidget*>;

void BuildIndepZPage(const TWidgetMap& pages, TWidgetMap& controls);
void BuildPrecisionPage(const TWidgetMap& pages, TWidgetMap& controls);
void BuildSensorsPage(const TWidgetMap& pages, TWidgetMap& controls);
void BuildProbePage(const TWidgetMap& pages, TWidgetMap& controls);
void BuildToolChangePage(const TWidgetMap& pages, TWidgetMap& controls);
void BuildAutomaticsPage(const TWidgetMap& pages, TWidgetMap& controls);

inline void BuildToolPages(const TWidgetMap& pages, TWidgetMap& controls) {
    BuildIndepZPage(pages, controls);
    BuildPrecisionPage(pages, controls);
    BuildSensorsPage(pages, controls);
    BuildProbePage(pages, controls);
    BuildToolChangePage(pages, controls);
    BuildAutomaticsPage(pages, controls);
}

}  // namespace tolvex
