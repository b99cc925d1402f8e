// gamestate.h: the one record of game state. Every screen and pass reads and writes
// it; it lives for the whole run and a restart puts part of it back.
#pragma once

#include <string>
#include <vector>

#include "entities.h"
#include "raylib.h"
#include "rules.h"
#include "stages.h"

struct GameState {
    std::vector<std::string> stages;

    Texture playerIdle{};
    Texture playerLeft{};
    Texture playerRight{};
    Texture playerShot{};
    Texture playerShot2{};
    Texture enemyIdle{};
    Texture enemyShot{};
    Texture stageBackground{};

    Sound shootSFX{};
    Sound grazeSFX{};
    Sound selectSFX{};
    Sound deathSFX{};
    Sound damageSFX{};

    Font textFont{};

    player character{shipStartX, shipStartY, shipHurtSize, Texture{}};
    std::vector<bullet> bullets;
    std::vector<enemy> enemies;
    bool dead = false;
    bool titleScreen = true;
    bool muted = false;
    int titleScroll = 0;
    int score = 0;
    int frame = 0;
    int secondFrame = 0;
    float backgroundScroll = fieldHeight;
    stageQueue stageData;
    std::vector<combo> comboVector;
};

extern GameState game;
