#include "zoomdevice.h"

#include <climits>

namespace {

constexpr int ScreenDpi = 96;
// The device has no surface; a large one keeps any caller that asks for a size content.
constexpr int SizePixels = 100'000;

} // namespace

int ZoomDevice::metric(PaintDeviceMetric metric) const
{
    const int dpi = ScreenDpi * m_percent / 100;
    switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmWidth:
    case PdmHeight:
        return SizePixels;
    case PdmWidthMM:
    case PdmHeightMM:
        return SizePixels * 254 / (dpi * 10);
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}
