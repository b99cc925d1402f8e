// recordPace.h: how the player's records are checked where the frames are shown
// (recordKeeping.h): between frames within a time budget where a player watches (the
// window), with no bound in the headless runner, whose trace must not depend on the
// machine's speed or on what an earlier run left, or not at all (the page, which lists
// its replays itself).
#pragma once

enum class recordPace { none, paced, unbounded };
