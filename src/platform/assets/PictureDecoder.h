#pragma once

// Reads and decodes pictures, and the page pictures of font descriptors, on a worker thread of
// its own, in the order they were asked for, so the main loop only takes the decoded pixels and
// hands them to a renderer. The worker touches
// nothing but each job's own source and result: no catalog, log or game state.
//
// The worker runs ahead of the taker only so far: while the kept pixels of results not yet let
// go reach `aheadBytes`, it waits before the next job (one job always may run), so a long queue
// of big pages is not all decoded at once. Results are taken in the order asked for, so the one
// the taker waits on is never held back by the bound.
//
// The thread starts with the first picture asked for. cancelPending() drops what has not
// started; destroying the decoder does that and waits for the picture being decoded.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/display/Texture.h"
#include "platform/runtime/WorkerThread.h"

namespace platform {
class BitmapFont;
}

namespace platform {

// A result's share of the decoder's run-ahead: its kept pixels count against it until the result
// (and every copy of this handle) is let go. May outlive the decoder.
using DecodeShare = std::shared_ptr<const void>;

// A decoded picture, or the reason it could not be read or decoded.
struct DecodedPicture {
    std::shared_ptr<Texture> texture;
    std::string error;
    DecodeShare share;
};

// A font descriptor's bytes and its pages as decoded beside it, by the file names the descriptor
// gives; no pages for a descriptor that does not parse or that came as bytes (no folder).
struct DecodedFont {
    std::vector<std::uint8_t> descriptor;
    std::vector<std::pair<std::string, DecodedPicture>> pages;
    // With its pages kept decoded: the font made of them, its shrunk glyphs made too
    // (BitmapFont::prepareLevels), for a catalog that holds none of its pages by name already.
    std::shared_ptr<BitmapFont> font;
    std::string error; // the descriptor could not be read
    DecodeShare share; // the kept pixels of every page
};

// A picture's pixels decoded again from its kept bytes, for the main thread to give back to it
// (TexturePixels::adoptRgba); nothing, without an error, when the picture had gone by its turn.
struct RedecodedPicture {
    std::unique_ptr<TexturePixels::Redecoded> pixels;
    std::string error;
    DecodeShare share;
};

class PictureDecoder {
public:
    // Less than a 2048 x 2048 page: at most one picture waits decoded while another is stored
    // and uploaded (measured: 5 MiB less at the window's start-up peak than two pages).
    static constexpr std::size_t kDefaultAheadBytes = 12u << 20;

    explicit PictureDecoder(std::size_t aheadBytes = kDefaultAheadBytes);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the picture behind those asked for before; the future is ready once it is decoded.
    std::future<DecodedPicture> decode(AssetSource source, DecodedPixels after);
    // Queues a font descriptor; its pages are read from the descriptor's folder and decoded.
    std::future<DecodedFont> decodeFont(AssetSource source, DecodedPixels after);
    // Queues the reading of a picture that is not to be decoded yet (TexturePixels::undecoded).
    std::future<DecodedPicture> readUndecoded(AssetSource source);
    // Queues a decode of a stored picture from its kept bytes; the picture is only read.
    std::future<RedecodedPicture> decodeAgain(std::weak_ptr<const TexturePixels> picture);
    // Drops every job not yet started; their futures report a broken promise.
    void cancelPending();
    // Kept pixels of the results not yet let go.
    std::size_t bytesAhead() const;

    struct State; // shared with the results' shares

private:
    std::shared_ptr<State> state_;
    WorkerThread worker_;
};

} // namespace platform
