// make_assets.cpp - writes every image and sound the game loads into the
// folder given on the command line. Everything is drawn and synthesised
// here, with fixed seeds, so two runs give byte-identical files.
//
//   vornak-assets <output folder>
#include "background.h"
#include "enemy.h"
#include "ship.h"
#include "shots.h"
#include "sounds.h"

#include "raylib.h"

#include <cstdio>
#include <string>

namespace {

bool Save(Image image, const std::string &path)
{
    const bool ok = ExportImage(image, path.c_str());
    UnloadImage(image);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING); // keep the build log quiet
    const std::string dir = std::string(argv[1]) + "/";
    MakeDirectory(argv[1]);

    using namespace assets;
    bool ok = true;
    ok &= Save(DrawShip(0), dir + "playerIdle.png");
    ok &= Save(DrawShip(-1), dir + "playerLeft.png");
    ok &= Save(DrawShip(1), dir + "playerRight.png");
    ok &= Save(DrawPlayerShot(0), dir + "playerShot.png");
    ok &= Save(DrawPlayerShot(1), dir + "playerShot2.png");
    ok &= Save(DrawEnemy(), dir + "enemyIdle.png");
    ok &= Save(DrawEnemyShot(), dir + "enemyShot.png");
    ok &= Save(DrawBackground(), dir + "stageBackground.png");

    ok &= ExportSound(ShootSound(), (dir + "shoot.wav").c_str());
    ok &= ExportSound(GrazeSound(), (dir + "graze.wav").c_str());
    ok &= ExportSound(SelectSound(), (dir + "select.wav").c_str());
    ok &= ExportSound(DeadSound(), (dir + "dead.wav").c_str());
    ok &= ExportSound(DamageSound(), (dir + "damage.wav").c_str());

    if (!ok) std::fprintf(stderr, "vornak-assets: could not write every file into %s\n", argv[1]);
    return ok ? 0 : 1;
}
