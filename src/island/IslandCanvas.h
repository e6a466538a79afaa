#pragma once
// The island screen's canvas, built in code: title, gold counter, home button, the plot panel with
// its three content panels and the building pager, the more-coin tip and the loading panel. The
// returned BuildCanvas has every reference set; its creation step runs at the end of the build.
class BuildCanvas;

BuildCanvas* BuildIslandCanvas();
