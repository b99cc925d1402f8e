// tries.cpp: ending a try, and starting it again.
#include "tries.h"

#include "../replay/recorder.h"
#include "pause.h"
#include "practice.h"

void endTry()
{
    stopRecording();
    endPause();
}

void startTryAgain()
{
    endTry();
    if (retry()) startRecording(*currentStart());
}
