#pragma once

#include <mutex>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace TovixCore {

// Resizes a texture in place, nearest-pixel or bilinear, with the target rows cut into bands
// that run on worker threads while the caller runs the last one. The working state is
// class-wide, so one resize runs at a time; concurrent callers wait for each other.
class TextureScaler {
public:
    // One band of target rows, [start, end).
    class ThreadData {
    public:
        ThreadData(int s, int e) : start(s), end(e) {}
        int start;
        int end;
        friend bool operator==(const ThreadData&, const ThreadData&) = default;
    };

    // The processors the machine reports, at least 1.
    static int DefaultProcessorCount();

    // Returns when `tex` holds the newWidth x newHeight result and has been applied.
    static void Rescale(engine::Texture2D& tex, int newWidth, int newHeight, bool useBilinear,
                        int processors = DefaultProcessorCount());

    // The bands of one resize; every band but the last runs on a thread of its own, the last
    // (which also takes the rows left over by the division) on the caller.
    static std::vector<ThreadData> Bands(int processors, int newHeight);

    // Bands finished in the last resize (all of them once Rescale has returned).
    static int FinishedBands();

    static engine::Color ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2, float value);

private:
    static void PointScale(const ThreadData& obj);
    static void BilinearScale(const ThreadData& obj);
    static void FinishBand();

    static inline std::vector<engine::Color> texColors;
    static inline std::vector<engine::Color> newColors;
    static inline int w = 0;
    static inline float ratioX = 0;
    static inline float ratioY = 0;
    static inline int w2 = 0;
    static inline int finishCount = 0;
    static inline std::mutex mutex;
    // Source height, to keep every read inside the source.
    static inline int h = 0;
    // Held for a whole resize so two never share the working state.
    static inline std::mutex rescaleMutex;
};

} // namespace TovixCore
