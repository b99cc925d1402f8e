// gameplay.h: the passes of a gameplay frame, in the order the frame runs them.
#pragma once

#include "raylib.h"

// Consumes at most one entry of the stage queue: one unit of a wait, or one spawn.
void stageStep();

// Moves the ship and fires; returns the ship's sprite for this frame.
Texture movePlayer();

void drawBackground();

// Moves and draws the player's shots; a shot that touches an enemy kills it.
void playerShotPass();

void drawPlayer(Texture playerTexture);

// Draws, moves and fires the enemies; removes the ones that have left the screen.
void enemyPass();

// Moves and draws the hostile bullets; tests them for death and graze.
void hostileBulletPass();

void drawScoreLine();
void drawComboFeed();
void advanceBackground();
void expireCombos();
