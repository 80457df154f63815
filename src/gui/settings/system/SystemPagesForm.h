#pragma once
#include <QWidget>
#include <map>
#include <string>

namespace tolvex {

// The configuration dialog's pages "Digital I/O", "YKC", the PLC's
// "Nastavení" and "Ostatní". The settings their controls show are the
// core's tables (settings/system/SystemPages.h); these only place the
// controls. `pages` are the dialog's pages and sub-pages by name,
// `controls` the register of its bound controls; `plcSettings` is the PLC
// page's own "Nastavení" sheet.
using TSystemWidgets = std::map<std::string, QWidget*>;

void BuildDioPages(const TSystemWidgets& pages, TSystemWidgets& controls);
void BuildDriverPage(const TSystemWidgets& pages, TSystemWidgets& controls);
void BuildPlcSettings(QWidget* plcSettings, TSystemWidgets& controls);
void BuildOtherPage(const TSystemWidgets& pages, TSystemWidgets& controls);

inline void BuildSystemPages(const TSystemWidgets& pages, TSystemWidgets& controls, QWidget* plcSettings) {
    BuildDioPages(pages, controls);
    BuildDriverPage(pages, controls);
    BuildPlcSettings(plcSettings, controls);
    BuildOtherPage(pages, controls);
}

}  // namespace tolvex
