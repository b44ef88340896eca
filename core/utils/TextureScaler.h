#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/utils/WorkerPool.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace TovixCore {

// Resizes a texture in place, nearest-pixel or bilinear, with the target rows cut into bands
// that run on the scaler's kept worker threads while the caller runs the last one (and then any
// no worker has taken yet); a target too small to be worth a hand-over runs on the caller alone.
// The bands read the source's
// 8-bit pixels in place and write the target's directly (bilinear in fixed point, within one
// level of float lerps); the texture then takes the target's bytes over. The working state is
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

    // Target pixels a band takes at least: below that, handing a band to another thread costs
    // more than the band itself.
    static constexpr int BandPixels = 64 * 1024;

    // The bands of one resize: one per processor, but no more than there are rows or lots of
    // BandPixels target pixels. Every band but the last runs on a worker, the last (which also
    // takes the rows left over by the division) on the caller.
    static std::vector<ThreadData> Bands(int processors, int newWidth, int newHeight);

    // Bands finished in the last resize (all of them once Rescale has returned).
    static int FinishedBands();
    // The worker threads kept for the bands; they stay for the next resize.
    static std::size_t WorkerThreads() { return workers.Threads(); }

    static engine::Color ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2, float value);

private:
    static void PointScale(const ThreadData& obj);
    static void BilinearScale(const ThreadData& obj, std::int16_t* rows);
    template <int Bytes>
    static void PointRows(const ThreadData& obj);
    template <int Bytes>
    static void BilinearRows(const ThreadData& obj, std::int16_t* rows);
    template <int Bytes>
    static void HorizontalLerp(int sourceRow, std::int16_t* out, std::uint8_t* gathered);
    static void FinishBand();

    // The source's bytes (the texture's own, read in place) and the target's, in storage order.
    static inline const std::uint8_t* texBytes = nullptr;
    static inline std::vector<std::uint8_t> newBytes;
    // Bytes per pixel, the same in source and target.
    static inline int bpp = 4;
    // Per target column, worked out once per resize: nearest reads the float position
    // ratioX * x; bilinear reads the byte offsets of its two source columns, and per target
    // value (column and channel) the fixed-point weights of the two.
    static inline std::vector<float> columnPosition;
    static inline std::vector<int> columnLeft;
    static inline std::vector<int> columnRight;
    static inline std::vector<std::uint16_t> leftWeight;
    static inline std::vector<std::uint16_t> rightWeight;
    // Bilinear only, per band: two horizontally interpolated source rows and room to gather one.
    static inline std::vector<std::int16_t> rowCache;
    static inline int w = 0;
    static inline float ratioX = 0;
    static inline float ratioY = 0;
    static inline int w2 = 0;
    static inline int finishCount = 0;
    static inline std::mutex mutex;
    // Told of each finished band; the caller waits on it with `mutex`.
    static inline std::condition_variable finished;
    // Source height, to keep every read inside the source.
    static inline int h = 0;
    // Held for a whole resize so two never share the working state.
    static inline std::mutex rescaleMutex;
    // Started at the first resize that needs them and joined when the program ends.
    static inline WorkerPool workers;
};

} // namespace TovixCore
