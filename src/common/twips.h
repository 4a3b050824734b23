#pragma once

/** Twips are 1/1440 inch; at 96 logical dots per inch one pixel is 15 twips. */
namespace Twips {

constexpr int PerPixel = 15;
constexpr int PerInch = 1440;
constexpr int PerCentimetre = 567;

/** Whole pixels for a length in twips, rounded to the nearest pixel. */
constexpr int ToPixels(long long twips)
{
    return static_cast<int>(twips >= 0 ? (twips + PerPixel / 2) / PerPixel
                                       : -((-twips + PerPixel / 2) / PerPixel));
}

/** Twips for a length in pixels. */
constexpr long long FromPixels(int pixels) { return static_cast<long long>(pixels) * PerPixel; }

} // namespace Twips
