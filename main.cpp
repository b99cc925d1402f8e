// main.cpp: Vornak's entry point. Start-up opens the window and the audio device,
// loads every asset and lists the stages; then the frame function runs once per
// frame until the window is asked to close.
#include "headers/game.h"

#include "gameplay/gameplay.h"
#include "headers/rules.h"
#include "headers/stages.h"
#include "raylib.h"
#include "screens/screens.h"

GameState game;

static void loadAssets()
{
    game.playerIdle = LoadTexture("resources/playerIdle.png");
    game.playerLeft = LoadTexture("resources/playerLeft.png");
    game.playerRight = LoadTexture("resources/playerRight.png");
    game.playerShot = LoadTexture("resources/playerShot.png");
    game.playerShot2 = LoadTexture("resources/playerShot2.png");
    game.enemyIdle = LoadTexture("resources/enemyIdle.png");
    game.enemyShot = LoadTexture("resources/enemyShot.png");
    game.stageBackground = LoadTexture("resources/stageBackground.png");

    game.shootSFX = LoadSound("resources/shoot.wav");
    game.grazeSFX = LoadSound("resources/graze.wav");
    game.selectSFX = LoadSound("resources/select.wav");
    game.deathSFX = LoadSound("resources/dead.wav");
    game.damageSFX = LoadSound("resources/damage.wav");

    static int codepoints[fontCodepointCount];
    fillCodepoints(codepoints);
    game.textFont = LoadFontEx("resources/MagicDecimal.ttf", 36, codepoints, fontCodepointCount);

    SetSoundVolume(game.shootSFX, 0.2f);
    SetSoundVolume(game.grazeSFX, 0.1f);
    SetSoundVolume(game.selectSFX, 0.3f);
    SetSoundVolume(game.deathSFX, 0.3f);
    SetSoundVolume(game.damageSFX, 0.2f);
}

void startUp()
{
    InitWindow(fieldWidth, fieldHeight, "Vornak");
    InitAudioDevice();
    loadAssets();
    game.stages = discoverStages();
    SetTargetFPS(framesPerSecond);
    SetExitKey(0); // only the window's own close request ends the game
}

// Muting closes the audio device; sounds stay loaded and play again once it reopens.
void switchMute()
{
    if (game.muted) {
        game.muted = false;
        InitAudioDevice();
    } else {
        game.muted = true;
        CloseAudioDevice();
    }
}

static void toggleMute()
{
    if (IsKeyPressed(KEY_M)) switchMute();
}

static void gameplayFrame()
{
    stageStep();
    stageStep();
    game.secondFrame += 1;
    game.frame += 1;
    Texture playerTexture = movePlayer();
    drawBackground();
    playerShotPass();
    drawPlayer(playerTexture);
    enemyPass();
    hostileBulletPass();
    drawScoreLine();
    drawComboFeed();
    if (game.secondFrame == framesPerSecond) game.secondFrame = 0;
    advanceBackground();
    expireCombos();
    EndDrawing();
}

void UpdateDrawFrame()
{
    BeginDrawing();
    toggleMute();
    ClearBackground(BLACK);
    if (game.titleScreen)
        runTitleScreen();
    else if (game.dead)
        runDeathScreen();
    else
        gameplayFrame();
}

int gameMain()
{
    startUp();
    while (!WindowShouldClose()) UpdateDrawFrame();
    CloseWindow();
    return 0;
}

#ifndef VORNAK_NO_ENTRY_POINT
#include "shell/dataFolders/dataFolders.h"
#include "shell/run/commandLine.h"

// The game runs inside the layer that reads its command line (shell/), from the
// folder that holds its stages and resources.
int main(int argc, char **argv)
{
    useDataFoldersBesideExecutable();
    return vornakMain(argc, argv);
}
#endif
