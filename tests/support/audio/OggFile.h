/*
 * Encodes a whole buffer of float samples in one pass and writes it out page by page. Samples go
 * into the analysis state, which yields blocks; blocks become packets, packets are gathered into
 * Ogg pages, and pages go to the file. The three header packets must come before any audio.
 */
#pragma once

#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Engine::Testing {

// Writes the mono samples at the rate as an Ogg Vorbis file (libvorbisenc's variable bit rate).
inline void WriteOgg(const std::filesystem::path& file, long rate, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto writePage = [&](const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out even though their page is not full, because Vorbis audio has
    // to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);
    // the samples in one buffer, then the end of the stream
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    std::copy(samples.begin(), samples.end(), buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    // A count of zero marks the end of input, so the encoder releases its last blocks and flags
    // the final packet.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is taken here because the bitrate manager hands packets out below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0)
                writePage(page);
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);
    // The block and analysis state refer to the info structure, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

} // namespace Engine::Testing
