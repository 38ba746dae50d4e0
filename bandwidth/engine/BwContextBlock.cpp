// A context's start values.

#include "bandwidth/engine/BwContext.h"

// Points the context's three records and the three plane modes at members of this block, which is
// why the block is neither copied nor moved. Fields not set here keep their zero initialisers.
BwContextBlock::BwContextBlock()
{
    display_.pModePlaneA = &modeA_;
    display_.pModePlaneB = &modeB_;
    display_.pModePlaneC = &modeC_;
    // Plane A starts on pipe 0 and plane B on pipe 1. Plane C's pipe and every port stay 0.
    display_.bPipeForPlaneA = 0;
    display_.bPipeForPlaneB = 1;

    video_.iOverlayX = 0;
    video_.iOverlayY = 0;
    video_.iVideoSourceX = 720;
    video_.iVideoSourceY = 480;
    video_.iSubPictureSourceX = 720;
    video_.iSubPictureSourceY = 480;
    video_.iPipeForOverlay = 0;
    video_.iVideoRRForOverlay = 60;
    video_.iVideoRRForSprite = 60;
    video_.bOsFlag1 = 1;
    video_.bOsFlag2 = 1;
    // Sprite 0, overlay 1, HWMC 1, HWSB 1, sprite passes 3, command queues 1, format 3.
    video_.iVideoControl = BW_VIDEO_OVERLAY | BW_VIDEO_HWMC | BW_VIDEO_HWSB | (3u << 5) |
                           (1u << 7) | (3u << 9);

    platform_.iCoreClock = 400;

    // All five component bits start set.
    context_.iComponentControl = BW_COMPONENT_PLATFORM | BW_COMPONENT_LT | BW_COMPONENT_3D |
                                 BW_COMPONENT_VIDEO | BW_COMPONENT_ISOCH;
    context_.pDisplayParameters = &display_;
    context_.pVideoParameters = &video_;
    context_.pPlatformParameters = &platform_;
    context_.sBwDisplayUsageModel = BW_USAGE_EXTENDED;
}
