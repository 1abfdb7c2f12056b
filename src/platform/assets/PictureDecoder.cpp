/*
 * Wraps each request in a lambda that the worker runs and whose result comes back through a
 * future; a read or decode that fails with a standard exception becomes error text in that result.
 * The State links both sides: a job whose result keeps decoded pixels adds their bytes to the
 * ahead count, and mayStart bars further jobs while that count is at the limit. Letting go of the
 * result's share subtracts the bytes again and wakes the worker.
 */
#include "platform/assets/PictureDecoder.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "platform/display/BitmapFont.h"
#include "platform/display/FontMetrics.h"

namespace platform {

struct PictureDecoder::State : WorkerThread::Queue {
    // The limit is at least 1, because with 0 mayStart would be false even with nothing ahead and
    // no job would ever run.
    explicit State(std::size_t limit) : aheadLimit(std::max<std::size_t>(limit, 1)) {}

    std::size_t aheadLimit;
    std::size_t ahead = 0;

protected:
    // The next job's size is not known yet, so the count may overshoot. With a 12 MiB limit and 11
    // MiB ahead, a 2048 x 2048 page (16 MiB) still starts and brings it to 27 MiB; then nothing
    // starts until it is below 12 again.
    bool mayStart() const override { return ahead < aheadLimit; }
};

namespace {

// Counts `bytes` against the run-ahead until the returned share is let go.
DecodeShare shareOf(const std::shared_ptr<PictureDecoder::State>& state, std::size_t bytes) {
    if (bytes == 0) return nullptr;
    {
        std::lock_guard lock(state->mutex);
        state->ahead += bytes;
    }
    // A shared_ptr built from null with a deleter still runs that deleter when its last copy goes,
    // so the handle compares equal to null and yet does the subtraction. It holds the state
    // itself, which is what lets it outlive the decoder.
    return DecodeShare(nullptr, [state, bytes](const void*) {
        {
            std::lock_guard lock(state->mutex);
            state->ahead -= bytes;
        }
        // Notified after the lock is released, so the woken thread does not at once block on the
        // mutex.
        state->wake.notify_all();
    });
}

std::size_t keptBytes(const DecodedPicture& picture) {
    // Four bytes per RGBA pixel, so 512 x 256 counts 524288; a picture that failed or holds no
    // RGBA counts nothing. The sides are widened before multiplying so that the product is not
    // formed in a narrower type.
    if (!picture.texture || !picture.texture->pixels()->holdsRgba()) return 0;
    const auto& pixels = *picture.texture->pixels();
    return static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()) * 4;
}

// Takes the read result as it is, so a failed read passes its error on without any decoding.
DecodedPicture decodePicture(StorageResult<std::vector<std::uint8_t>> bytes, DecodedPixels after) {
    if (!bytes) return {nullptr, bytes.error(), nullptr};
    try {
        return {Texture::fromPixels(TexturePixels::decode(std::move(*bytes), after)), {}, nullptr};
    } catch (const std::exception& error) {
        return {nullptr, error.what(), nullptr};
    }
}

std::vector<std::string> pageFilesOf(const std::vector<std::uint8_t>& descriptor) {
    try {
        return FontMetrics::parse(std::string_view(reinterpret_cast<const char*>(descriptor.data()), descriptor.size()))
            .pages();
    } catch (const std::exception&) {
        return {}; // the main thread reports the bad descriptor when it loads it
    }
}

// The font of a descriptor and its decoded pages with its shrunk glyphs made, or none when a
// page is missing or anything is wrong (the main thread then loads it and reports why).
std::shared_ptr<BitmapFont> builtFont(const DecodedFont& decoded) {
    try {
        const auto font = BitmapFont::load(
            std::string_view(reinterpret_cast<const char*>(decoded.descriptor.data()), decoded.descriptor.size()),
            [&decoded](const std::string& file) -> std::shared_ptr<Texture> {
                // A page that failed to decode is found here with a null texture; BitmapFont::load
                // throws on that, and the catch below turns it into no font.
                for (const auto& [pageFile, page] : decoded.pages)
                    if (pageFile == file) return page.texture;
                return nullptr;
            });
        font->prepareLevels();
        return font;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

// The worker is given state_, so state_ must be declared before worker_; members are destroyed in
// reverse, so the worker goes first.
PictureDecoder::PictureDecoder(std::size_t aheadBytes)
    : state_(std::make_shared<State>(aheadBytes)), worker_(state_) {}

PictureDecoder::~PictureDecoder() = default;

std::future<DecodedPicture> PictureDecoder::decode(AssetSource source, DecodedPixels after) {
    // The job captures the state rather than the decoder, and is mutable because taking the bytes
    // changes the captured source.
    return worker_.submit<DecodedPicture>([source = std::move(source), after, state = state_]() mutable {
        DecodedPicture picture = decodePicture(source.take(), after);
        // Counted before the future becomes ready, so the taker never holds kept pixels that are
        // missing from the count.
        picture.share = shareOf(state, keptBytes(picture));
        return picture;
    });
}

std::future<DecodedFont> PictureDecoder::decodeFont(AssetSource source, DecodedPixels after) {
    return worker_.submit<DecodedFont>([source = std::move(source), after, state = state_]() mutable {
        DecodedFont font;
        auto bytes = source.take();
        if (!bytes) {
            font.error = bytes.error();
            return font;
        }
        font.descriptor = std::move(*bytes);
        // Without a file there is no folder to look for pages in, so only the descriptor goes
        // back.
        if (!source.isFile()) return font;
        std::size_t kept = 0;
        for (const std::string& file : pageFilesOf(font.descriptor)) {
            // BitmapFont::load accepts a page without a file name as a null page, so there is
            // nothing to read for it.
            if (file.empty()) continue;
            font.pages.emplace_back(file, decodePicture(source.readBeside(file), after));
            kept += keptBytes(font.pages.back().second);
        }
        if (after == DecodedPixels::Kept) font.font = builtFont(font);
        // One share covers the sum of all pages; the pages' own shares stay null, so no byte is
        // counted twice.
        font.share = shareOf(state, kept);
        return font;
    });
}

std::future<DecodedPicture> PictureDecoder::readUndecoded(AssetSource source) {
    // The return type is spelled out because the braced returns give the compiler nothing to
    // deduce it from. No share is set, since no pixels were decoded.
    return worker_.submit<DecodedPicture>([source = std::move(source)]() mutable -> DecodedPicture {
        auto bytes = source.take();
        if (!bytes) return {nullptr, bytes.error(), nullptr};
        try {
            return {Texture::fromPixels(TexturePixels::undecoded(std::move(*bytes))), {}, nullptr};
        } catch (const std::exception& error) {
            return {nullptr, error.what(), nullptr};
        }
    });
}

std::future<RedecodedPicture> PictureDecoder::decodeAgain(std::weak_ptr<const TexturePixels> picture) {
    return worker_.submit<RedecodedPicture>([picture = std::move(picture), state = state_] {
        RedecodedPicture result;
        // Locked only when the job's turn comes, so a waiting job does not keep the picture alive,
        // while a running one does until it ends.
        const auto pixels = picture.lock();
        if (!pixels) return result;
        try {
            result.pixels = pixels->decodeAgain();
        } catch (const std::exception& error) {
            result.error = error.what();
        }
        if (result.pixels)
            result.share = shareOf(state, static_cast<std::size_t>(pixels->width()) *
                                              static_cast<std::size_t>(pixels->height()) * 4);
        return result;
    });
}

void PictureDecoder::cancelPending() { worker_.cancelPending(); }

std::size_t PictureDecoder::bytesAhead() const {
    std::lock_guard lock(state_->mutex);
    return state_->ahead;
}

} // namespace platform
