/*
 * Holds the body of the fillBelow template, which has to be visible wherever it is called with a
 * new curve type, and passes pixel coverage on to blendPixel.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen {

void blendPixel(float* dst, Col c, float coverage, Blend mode);

template <class F>
void fillBelow(Image& img, F top, const Paint& p, float bottom, float opacity)
{
    const int w = img.width();
    const int h = img.height();
    const float yMax = std::min(bottom, static_cast<float>(h));
    for (int x = 0; x < w; ++x) {
        // Three sub-columns smooth the edge of slopes.
        const float t0 = top(static_cast<float>(x) + 0.1667f);
        const float t1 = top(static_cast<float>(x) + 0.5f);
        const float t2 = top(static_cast<float>(x) + 0.8333f);
        const float tmin = std::min(t0, std::min(t1, t2));
        const int yStart = std::max(0, static_cast<int>(std::floor(tmin)));
        for (int y = yStart; y < static_cast<int>(std::ceil(yMax)); ++y) {
            const float fy = static_cast<float>(y);
            float cov = 0.f;
            for (float t : {t0, t1, t2})
                cov += std::clamp(fy + 1.f - t, 0.f, 1.f);
            // Averages the three sub-columns, then fades the row that yMax cuts through. With all
            // three tops at 10.25, row 10 gets 11 - 10.25 = 0.75 and row 11 gets 1.
            cov *= (1.f / 3.f) * opacity * std::clamp(yMax - fy, 0.f, 1.f);
            if (cov <= 0.f)
                continue;
            blendPixel(img.at(x, y), p.at({static_cast<float>(x) + 0.5f, fy + 0.5f}), cov, Blend::Over);
        }
    }
}

}  // namespace assetgen
