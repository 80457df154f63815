/*
 * Keeps at most one Qt translator installed, together with its language code, and swaps it when
 * the display operator announces a language. The old translator goes before the new one is loaded,
 * so a failed load leaves Qt's built-in English.
 */
#include "gui/kit/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "base/Log.h"
#include "gui/kit/QtOperator.h"
#include "lang/LanguageSeam.h"

namespace tolvex {
namespace {

// Null exactly when the language below is empty; the two change together.
QTranslator* installed = nullptr;
std::string language;

}  // namespace

// "cs_CZ" is refused at its underscore and changes nothing, whereas a well-formed code without a
// file has already dropped the former translator.
bool InstallToolkitLanguage(const std::string& code) {
    if (!QCoreApplication::instance()) return false;
    // Only a plain language code names a file of Qt's translations.
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    if (installed && code == language) return true;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    language.clear();
    if (code.empty()) return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QString::fromStdString("qtbase_" + code), folder)) {
        delete translator;
        Log.AddSysLog("Err:Qt translation qtbase_" + code + " not found in " + folder.toStdString());
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    language = code;
    return true;
}

const std::string& ToolkitLanguage() { return language; }

void RegisterToolkitLanguage() {
    GuiOperator().RegisterShow(Display::ToolkitLanguage, [](const std::string& code) { InstallToolkitLanguage(code); });
}

}  // namespace tolvex
