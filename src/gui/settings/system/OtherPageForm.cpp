// The page "Ostatní" beside its link-timing and log-size columns, which the
// dialog places itself: the user's switches, the system settings, the
// statistics counts and the machine lock's conditions.
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/system/SystemPagesForm.h"

namespace tolvex {

// Fills four sheets, which must all be in pages beforehand, since at() throws for a missing name.
// Each Column keeps its own position, so a row added to one pushes down the rows after it in that
// column and leaves the neighbouring columns where they are.
void BuildOtherPage(const TSystemWidgets& pages, TSystemWidgets& controls) {
    QWidget* usr = pages.at("TabSheetOtherUsr");
    // Below the automatic drawing copy, which the dialog places first.
    Column u(usr, controls, 8, 190, 8 + ConfigRowHeight);
    // The names are keys of a std::map and so case-sensitive: Ydf and YDF both occur in this list
    // and must be kept exactly as written wherever a control is looked up.
    BuildRows(u, {{W::Check, "ChBoxYdfNoRapids", "Nenačítat přejezdy z výkresu"},
                  {W::Check, "ChBoxYDFNoRefPoint", "Nenačítat referenční bod"},
                  {W::Check, "ChBoxCountFullCycles", "Počítat jen dokončené cykly"},
                  {W::Check, "ChBoxYdfAskMillSet", "Ptát se na sadu obrábění"},
                  {W::Check, "ChBoxSaveControlNc", "Ukládat program do pracovní složky"},
                  {W::Check, "ChBoxCalcPathLength", "Počítat délky drah a časy"},
                  {W::Check, "ChBoxHddMode", "Běh z disku"},
                  {W::Check, "ChBoxMinmaxVisible", "Min/max jen z viditelných dat"},
                  {W::Check, "ChBoxReadTcomment", "Převzít komentáře chybějících nástrojů"},
                  {W::Check, "ChBoxGC3Dprint", "G-kód pro 3D tisk"},
                  {W::Check, "ChBoxCtrlMinWin", "Start/Stop i s minimalizovaným oknem"},
                  {W::Check, "ChBoxUseCfgMan", "Použít výběr konfigurace"},
                  {W::Check, "ChBoxShowNotes", "Po načtení zobrazit poznámky"},
                  {W::Check, "ChBoxStayOnTop", "Hlavní okno vždy navrchu"},
                  {W::Check, "ChBoxFullScreen", "Hlavní okno bez titulku"}});
    // A second column on the same sheet, starting at 300 to the right of the switches.
    Column u2(usr, controls, 300, 130);
    BuildRows(u2, {{W::Edit, "EditDataDirWork", "Pracovní složka", 150},
                   {W::Combo, "CboxrefOffsetsUse", "Posunutí počátku", 150},
                   {W::Combo, "CboxProbeNoTouch", "Sonda bez dotyku", 150},
                   {W::Combo, "CboxProbeUsrIntr", "Sonda přerušena", 150},
                   {W::Combo, "CboxProbeColision", "Sonda kolize", 150},
                   {W::Check, "ChBoxDoNotSaveRefPt", "Neukládat změny referenčního bodu"},
                   {W::Check, "ChBoxJobListFullpath", "JobList: celé cesty"},
                   {W::Check, "ChBoxJobListFirstTcDef", "JobList: první výměna"},
                   {W::Check, "ChBoxJobListByOneToolDef", "JobList: vše jedním nástrojem"},
                   {W::Check, "ChBoxJobListShowNotes", "JobList: poznámky"},
                   {W::Edit, "EditJobListCycleCntDef", "JobList: cyklů", 60},
                   {W::Check, "ChBoxStatUseIndepZ", "Statistika nezávislé osy Z"},
                   {W::Title, "LabHeadRefPointFrom", "Nastavit referenční bod z"}});
    // These five belong under the title that ends the list above, so a new row must not come
    // between them. Boxes 90 wide at offsets 0, 95 and 190 leave 5 between neighbours.
    u2.CheckAt("ChBoxuseRefbodSetSens", "Sensor", 0, 90);
    u2.CheckAt("ChBoxuseRefbodSetProbe", "Sonda", 95, 90);
    u2.CheckAt("ChBoxuseRefbodSetDrill", "Vrtání", 190, 90);
    u2.NextLine();
    u2.CheckAt("ChBoxuseRefbodSetJOG", "JOG", 0, 90);
    // No NextLine follows, as this is the end of the column. Anything added below has to call it
    // first, or it lands on the line of these two boxes.
    u2.CheckAt("ChBoxuseRefbodSetMPG", "MPG", 95, 90);

    // Right of the link's timing column.
    Column s1(pages.at("TabSheetOtherSys1"), controls, 262, 180);
    // Captures s1 by reference, so each call moves the same column on by one line. The left box
    // takes 0 to 160 and the right one starts at 165.
    const auto pair = [&s1](const char* a, const char* captionA, const char* b, const char* captionB) {
        s1.CheckAt(a, captionA, 0, 160);
        s1.CheckAt(b, captionB, 165, 160);
        s1.NextLine();
    };
    pair("ChBoxComTestSet", "Test komunikace", "ChBoxAutoDetectIdLock", "Jen uložená jednotka");
    pair("ChBoxXYOnlyMachine", "Pouze stroj XY", "ChBoxAssistGasMode", "Chlazení = asist. plyn");
    pair("ChBoxRequireSpindleCheck", "Kontrola vřetene", "ChBoxInputTest", "Test vstupů při startu");
    // Goes on in s1 below the three lines of pairs, so the pairs have to be placed first.
    BuildRows(s1, {{W::Edit, "EditInputTestNum", "Počet testů vstupů", 60},
                   {W::Edit, "EditpevnySensMeaCnt", "Pevný sensor: měření", 60},
                   {W::Edit, "EditpevnySensTryCnt", "Pevný sensor: pokusů", 60},
                   {W::Edit, "EditpevnySensMaxErr", "Pevný sensor: max. chyba", 60},
                   {W::Edit, "EditPevnySensMaxSpread", "Pevný sensor: max. rozptyl", 60},
                   {W::Edit, "EditPevnySensNextMeaHeight", "Výška dalšího měření", 60},
                   {W::Check, "ChBoxpevnySensWarn", "Varovat při neprovedeném měření"},
                   {W::Check, "ChBoxCyclicTCheckUse", "Cyklická kontrola nástroje"},
                   {W::Edit, "EditCyclicTCheckCount", "Kontrola po cyklech", 60},
                   {W::Edit, "EditCyclicTCheckErr", "Max. odchylka", 60},
                   {W::Edit, "EditCyclicTcheckVal", "Hodnota", 60}});

    // This sheet carries two columns of its own beside what the dialog puts there, hence the
    // shared pointer.
    QWidget* sys2 = pages.at("TabSheetOtherSys2");
    // Below the log sizes' column of nine.
    Column s2(sys2, controls, 8, 170, 8 + 9 * ConfigRowHeight);
    // The start height counts nine rows placed elsewhere by the dialog. If that column grows or
    // shrinks, the 9 in s2 has to change with it, or the rows overlap or leave a gap.
    BuildRows(s2, {{W::Check, "ChBoxGLDrawBufferPos", "Kreslit polohu bufferu"},
                   {W::Combo, "CboxSpeedMode", "Rychlost", 140},
                   {W::Edit, "EditAtcTNumAdr", "Adresa čísla nástroje", 60},
                   {W::Edit, "EditAtcWindexAdr", "Adresa indexu zápisu", 60}});
    // Stands to the right of both the log sizes and s2, so it starts at the column's default
    // height and needs no allowance for the nine rows.
    Column s3(sys2, controls, 330, 120);
    // One of the four log lists is spelled CBox and the others Cbox. The register tells them apart
    // by case, so the spelling must stay in step with whatever looks the names up.
    BuildRows(s3, {{W::Combo, "CboxImedPlcLogSave", "Ukládat PLC log", 130},
                   {W::Combo, "CboxImedSysLogSave", "Ukládat syst. log", 130},
                   {W::Combo, "CBoxImedPlcLogFlush", "Zapsat PLC log", 130},
                   {W::Combo, "CboxImedSysLogFlush", "Zapsat syst. log", 130},
                   {W::Edit, "EditMagStatusRdWrDwell", "Zásobník: pauza", 60},
                   {W::Edit, "EditMagStatusReadTry", "Pokusů čtení", 60},
                   {W::Edit, "EditMagStatusRdWrTry", "Pokusů zápisu", 60},
                   {W::Edit, "EditStatRecCntSens1", "Statistika: sensor 1", 60},
                   {W::Edit, "EditStatRecCntSens2", "Statistika: sensor 2", 60},
                   {W::Edit, "EditStatRecCntProbe", "Statistika: sonda", 60},
                   {W::Edit, "EditStatRecCntRef", "Statistika: reference", 60},
                   {W::Edit, "EditStatRecCntSpin", "Statistika: vřeteno", 60},
                   {W::Edit, "EditStatRecCntIndepZ", "Statistika: nezáv. Z", 60}});

    // A single column with its sheet to itself, starting at the default height.
    Column lock(pages.at("TabSheetMachineLock"), controls, 8, 300);
    BuildRows(lock, {{W::Check, "ChBoxRequireRefMoveOk", "Blokovat bez úspěšné reference"},
                     {W::Check, "ChBoxRequireMinMaxOk", "Blokovat úlohu mimo limity"},
                     {W::Check, "ChBoxRequirePlcOk", "Blokovat bez funkčního PLC"},
                     {W::Check, "ChBoxRequireInputStabOk", "Blokovat při nestabilním vstupu"}});
}

}  // namespace tolvex
