// checkList.cpp: every check the stage checker makes, with a line that sets it off,
// for --help and for refusing an unknown ID.
#include "stageCheck.h"

#include "headers/rules.h"

namespace {

// "Direct, Shotgunner or Bullet": the game's kinds, as the texts below name them.
std::string kindsText()
{
    // Joins the names of spawnKinds into one phrase; with no kinds it stays empty, and with one
    // kind it is just that name.
    std::string text;
    // The separator goes before each name after the first: " or " before the last, ", " before the
    // rest. With the three kinds Direct, Shotgunner and Bullet, index 0 adds nothing, 1 adds ", "
    // and 2 adds " or ", giving "Direct, Shotgunner or Bullet".
    for (std::size_t i = 0; i < spawnKinds.size(); ++i)
        text += (i == 0 ? "" : i + 1 == spawnKinds.size() ? " or " : ", ") + std::string(spawnKinds[i].name);
    return text;
}

} // namespace

// Returns the same table on every call, built on the first one.
const std::vector<checkInfo> &allChecks()
{
    // These texts are static locals built before the table, so they are destroyed after it. The
    // table holds their c_str() pointers, which stay valid for as long as the table exists.
    static const std::string caseWhat = kindsText() + " in another case or with blanks";
    static const std::string typoWhat = "a type a letter or two from " + kindsText();
    // The sizes come from rules.h, so the text follows the game's picture sizes.
    static const std::string largeWhat = "bigger than its picture (" + std::to_string(enemyPictureSize) + ", bullets " +
                                         std::to_string(bulletPictureSize) + ")";
    // Each row gives the ID, its severity, a sample line that sets the check off, and what it
    // finds. The rows run errors first, then warnings, then notes. A check is only known by name
    // once it has a row here.
    static const std::vector<checkInfo> checks = {
        {"spawn-unreadable", severity::error, "Direct/400/-20/4O/0/2", "a spawn line whose numbers do not read"},
        {"wait-unreadable", severity::error, "Sleep/abc", "a wait that does not read, or is zero or negative"},
        {"not-a-comment", severity::error, " # wave 2", "a '#' that is not the first character"},
        {"wait-slip", severity::error, "sleep/60", "a wait written another way: a spawn line to the game"},
        {"sleep-in-line", severity::warning, "Bullet/300/0/10/0/3 Sleep/2", "'Sleep/' makes the whole line a wait"},
        {"few-fields", severity::warning, "Direct/400/300", "fewer than six fields: the last one repeats"},
        {"number-tail", severity::warning, "Direct/4OO/-20/46/0/2", "text after a number, which is ignored"},
        {"type-case", severity::warning, "direct/400/-20/46/0/2", caseWhat.c_str()},
        {"offscreen-start", severity::warning, "Direct/400/-30/46/0/2", "removed before it is ever drawn"},
        {"never-leaves", severity::warning, "Bullet/400/-20/10/2/0", "a bullet that stays on the field for minutes"},
        {"non-finite", severity::warning, "Bullet/nan/-20/10/0/2", "nan or infinite numbers"},
        {"bad-size", severity::warning, "Bullet/400/-20/0/0/2", "a size of zero or less"},
        {"stray-entry", severity::warning, "stageData/notes.txt", "a folder entry the title lists but opens no stage"},
        {"no-stages", severity::warning, "an empty stageData/", "a folder that holds no stage file"},
        {"empty-stage", severity::warning, "# only comments", "a stage with no spawn line"},
        {"type-typo", severity::warning, "Bulet/400/-20/10/0/2", typoWhat.c_str()},
        {"blank-spaces", severity::warning, "'   '", "a line of only white space: a spawn line, not a blank one"},
        {"pair-mark", severity::warning, "Sleep/59 then A/.. &B/..",
         "an '&' line not read in the frame of the one before"},
        {"unspaced-passage", severity::warning, "A/.. # wave 2 B/..",
         "spawn lines after a comment or blank line with no wait since the ones before"},
        {"sinking-shooter", severity::warning, "Direct/400/-20/46/0/1",
         "a firing enemy that comes near the ship's start"},
        {"never-seen", severity::warning, "Bullet/400/-20/10/0/-2", "a bullet that leaves before it is ever drawn"},
        {"trailing-fields", severity::note, "Direct/-20/100/46/2/0/the leader", "text after the sixth field"},
        {"still-enemy", severity::note, "Core/400/200/64/0/0", "an enemy that stays until it is shot"},
        {"large-size", severity::note, "Direct/-20/100/90/2/0", largeWhat.c_str()},
        {"title-order", severity::note, "stage10.lvl, stage2.lvl", "the title lists the stages in a surprising order"},
    };
    return checks;
}

// The match is on the exact ID and is case-sensitive, and the first row that matches is returned.
// No ID appears twice in the table. The pointer stays valid for the life of the program because
// the table is never changed.
const checkInfo *findCheck(std::string_view id)
{
    for (const checkInfo &check : allChecks())
        if (id == check.id) return &check;
    // An unknown ID gives nullptr, which the caller refuses.
    return nullptr;
}
