// message.cpp: the passing message, counted in frames drawn.
#include "message.h"

#include "../../headers/draw.h"
#include "../seam/seam.h"

namespace {

std::string message;
int messageFrames = 0;

} // namespace

void showMessage(const std::string &text, int frames)
{
    message = text;
    messageFrames = frames;
}

void drawMessage()
{
    if (messageFrames == 0) return;
    --messageFrames;
    drawText(message, 10, static_cast<float>(seam::playfieldHeight() - 70), 15, YELLOW);
}
