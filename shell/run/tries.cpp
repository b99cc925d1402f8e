// tries.cpp: ending a try, and starting it again.
#include "tries.h"

#include "../replay/recorder.h"
#include "grace.h"
#include "pause.h"
#include "practice.h"

void endTry()
{
    stopRecording();
    endPause();
    endGrace();
}

void startTryAgain()
{
    endTry();
    if (retry()) startRecording(*currentStart());
}
