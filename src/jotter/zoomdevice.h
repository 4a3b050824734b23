#pragma once

#include <QPaintDevice>

/**
 * A paint device that only reports a resolution: given to a document's
 * layout, it makes the layout scale every length (fonts in points,
 * indents, table widths) by that resolution over the screen's 96 dots per
 * inch, which zooms the view without touching the document.
 */
class ZoomDevice : public QPaintDevice
{
public:
    /** A device of 96 * @p percent / 100 dots per inch. */
    explicit ZoomDevice(int percent = 100) : m_percent(percent) {}

    void SetPercent(int percent) { m_percent = percent; }
    int Percent() const { return m_percent; }

    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_percent;
};
