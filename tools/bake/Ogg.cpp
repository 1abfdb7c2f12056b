/*
 * Encodes mono float samples to Ogg Vorbis files and decodes such files back to floats. Writing
 * goes through an encoder object that owns the library state: the headers go out first, then the
 * samples in chunks, then an empty chunk that ends the stream. Each chunk is pushed through
 * analysis into packets, and the packets into pages that are appended to the file. Reading pulls
 * decoded blocks until the end and keeps the first channel.
 */
#include "bake/Ogg.h"

#include "bake/BakeError.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>

namespace bake {
namespace {

// Owns the libvorbis encoder state for one file.
class Encoder {
public:
    Encoder(int sampleRate, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, sampleRate, quality) != 0) {
            // A constructor that throws never runs its destructor, so the one state set up so far
            // is cleared by hand.
            vorbis_info_clear(&info_);
            throw BakeError("the Vorbis encoder refuses " + std::to_string(sampleRate) + " Hz");
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "ENCODER", "chainpaw bake");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        // A fixed serial number: the same sound always bakes the same bytes.
        ogg_stream_init(&stream_, 0x43504157);
    }
    // Clears in the reverse order of setup, because the block refers to the dsp state and the dsp
    // state to the info.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The C structs hold owning pointers, so a copy would release the same memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Must run once, before the first writeSamples: a decoder needs these three packets before it
    // can read any audio.
    void writeHeaders(std::ofstream& out) {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // The first audio data starts on a fresh page, as the format asks.
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
    }

    void writeSamples(std::ofstream& out, const float* samples, int count) {
        if (count > 0) {
            // The library hands out its own buffer to fill, one array per channel; this encoder is
            // set up with a single channel, so only index 0 exists.
            float** buffer = vorbis_analysis_buffer(&dsp_, count);
            std::copy(samples, samples + count, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp_, count);  // 0 marks the end of the stream
        drain(out);
    }

private:
    void drain(std::ofstream& out) {
        // One chunk may complete no block or several, as the library keeps samples back until a
        // block is full. Hence the nested loops: blocks, then packets, then pages.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) writePage(out, page);
            }
        }
        // Pushes out packets that do not yet fill a page, so none stay behind in the stream after
        // a call, the last one included.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
    }

    static void writePage(std::ofstream& out, const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace

void writeOgg(const std::string& path, const std::vector<float>& samples, int sampleRate, float quality) {
    std::ofstream out(path, std::ios::binary);
    // Checked before encoding; later write failures stay recorded in the stream and are caught by
    // the check at the end.
    if (!out) throw BakeError(path + ": cannot write the sound file");
    Encoder encoder(sampleRate, quality);
    encoder.writeHeaders(out);
    std::vector<float> clipped(samples.size());
    std::transform(samples.begin(), samples.end(), clipped.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    constexpr int kChunk = 4096;
    // 10000 samples go in as 4096, 4096 and 1808. With no samples the loop is skipped, yet headers
    // and end mark are still written.
    for (std::size_t at = 0; at < clipped.size(); at += kChunk) {
        const int count = static_cast<int>(std::min<std::size_t>(kChunk, clipped.size() - at));
        encoder.writeSamples(out, clipped.data() + at, count);
    }
    encoder.writeSamples(out, nullptr, 0);
    if (!out) throw BakeError(path + ": cannot write the sound file");
}

DecodedSound readOgg(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) throw BakeError(path + ": not an Ogg Vorbis file");
    DecodedSound sound;
    const vorbis_info* info = ov_info(&file, -1);
    sound.sampleRate = static_cast<int>(info->rate);
    sound.channels = info->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            // The handle owns the open file, so it must be cleared on this path as well as at the
            // end.
            ov_clear(&file);
            throw BakeError(path + ": the Ogg Vorbis data is damaged");
        }
        // got counts samples per channel, and pcm points into the decoder's own memory, so the
        // samples are copied out before the next read.
        sound.samples.insert(sound.samples.end(), pcm[0], pcm[0] + got);
    }
    ov_clear(&file);
    return sound;
}

}  // namespace bake
