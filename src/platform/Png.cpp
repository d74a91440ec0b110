#include "platform/Png.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>

// A PNG encoder built for screenshots of this app: large areas of one colour,
// text and pictures. Each row is filtered with Sub, which turns a flat area
// into runs of zeros and a horizontal ramp into a repeated pixel; the deflate
// stream then codes runs at distance 1 (a repeated byte) and 3 (a repeated
// pixel) and everything else as literals, all with the fixed Huffman codes.
// That is far faster than a general compressor (stb's took 5.5 times the
// browser's own encoder) at a size close to it on such pictures.

namespace plat {

namespace {

struct Code {
    std::uint32_t bits; // already reversed for the LSB-first stream
    std::uint32_t length;
};

std::uint32_t reverse(std::uint32_t code, std::uint32_t length)
{
    std::uint32_t out = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        out = (out << 1) | (code & 1);
        code >>= 1;
    }
    return out;
}

// The fixed literal/length codes of deflate.
Code fixed_code(std::uint32_t symbol)
{
    if (symbol < 144)
        return { reverse(0x30 + symbol, 8), 8 };
    if (symbol < 256)
        return { reverse(0x190 + symbol - 144, 9), 9 };
    if (symbol < 280)
        return { reverse(symbol - 256, 7), 7 };
    return { reverse(0xC0 + symbol - 280, 8), 8 };
}

struct Tables {
    std::array<Code, 256> literal {};
    // A match of length 3 to 258 at distance 1 or 3: its length code with the
    // extra bits, then the distance code, as one run of bits.
    std::array<Code, 259> match_d1 {};
    std::array<Code, 259> match_d3 {};
    Code end {};
    std::array<std::uint32_t, 256> crc {};

    Tables()
    {
        for (std::uint32_t i = 0; i < 256; ++i)
            literal[i] = fixed_code(i);
        end = fixed_code(256);
        static constexpr std::uint16_t base[29] = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
            35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258 };
        static constexpr std::uint8_t extra[29]
            = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0 };
        for (std::uint32_t len = 3; len <= 258; ++len) {
            std::uint32_t i = 28;
            while (base[i] > len)
                --i;
            Code c = fixed_code(257 + i);
            std::uint32_t bits = c.bits | ((len - base[i]) << c.length);
            std::uint32_t n = c.length + extra[i];
            // Distance codes are five bits: code 0 is distance 1, code 2 distance 3.
            match_d1[len] = { bits | (reverse(0, 5) << n), n + 5 };
            match_d3[len] = { bits | (reverse(2, 5) << n), n + 5 };
        }
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            crc[n] = c;
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// Writes into room the caller has made: deflate with the fixed codes never
// takes more than nine bits a byte, so the whole stream's room is known.
class BitWriter {
public:
    explicit BitWriter(std::uint8_t* out)
        : m_out(out)
    { }

    void put(std::uint32_t bits, std::uint32_t length)
    {
        m_acc |= static_cast<std::uint64_t>(bits) << m_count;
        m_count += length;
        if (m_count >= 32) {
            m_out[0] = static_cast<std::uint8_t>(m_acc);
            m_out[1] = static_cast<std::uint8_t>(m_acc >> 8);
            m_out[2] = static_cast<std::uint8_t>(m_acc >> 16);
            m_out[3] = static_cast<std::uint8_t>(m_acc >> 24);
            m_out += 4;
            m_acc >>= 32;
            m_count -= 32;
        }
    }

    // Writes the last partial byte; returns the end of what was written.
    std::uint8_t* finish()
    {
        while (m_count > 0) {
            *m_out++ = static_cast<std::uint8_t>(m_acc);
            m_acc >>= 8;
            m_count = m_count > 8 ? m_count - 8 : 0;
        }
        return m_out;
    }

private:
    std::uint8_t* m_out;
    std::uint64_t m_acc { 0 };
    std::uint32_t m_count { 0 };
};

// How many bytes from p on (at most limit) equal the byte `distance` before each.
size_t run_length(const std::uint8_t* p, size_t limit, size_t distance)
{
    // The earlier bytes, as a pointer of their own: p + n - distance would wrap
    // round in unsigned arithmetic while n is below distance.
    const std::uint8_t* before = p - distance;
    size_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, p + n, 8);
        std::memcpy(&b, before + n, 8);
        if (a != b) {
            std::uint64_t diff = a ^ b;
            return n + static_cast<size_t>(__builtin_ctzll(diff) / 8);
        }
        n += 8;
    }
    while (n < limit && p[n] == before[n])
        ++n;
    return n;
}

// Codes one filtered row into the open block; matches stay inside the row.
void deflate_row(const std::uint8_t* data, size_t size, BitWriter& w)
{
    const Tables& t = tables();
    size_t i = 0;
    while (i < size) {
        size_t left = size - i;
        size_t limit = left < 258 ? left : 258;
        if (i >= 1 && limit >= 3) {
            size_t run = run_length(data + i, limit, 1);
            if (run >= 3) {
                w.put(t.match_d1[run].bits, t.match_d1[run].length);
                i += run;
                continue;
            }
            if (i >= 3) {
                run = run_length(data + i, limit, 3);
                if (run >= 4) {
                    w.put(t.match_d3[run].bits, t.match_d3[run].length);
                    i += run;
                    continue;
                }
            }
        }
        const Code& c = t.literal[data[i]];
        w.put(c.bits, c.length);
        ++i;
    }
}

// The running Adler-32 of the uncompressed stream.
struct Adler {
    std::uint32_t a { 1 };
    std::uint32_t b { 0 };

    void update(const std::uint8_t* data, size_t size)
    {
        while (size > 0) {
            // The largest block whose sums cannot overflow 32 bits.
            size_t n = size < 5552 ? size : 5552;
            size -= n;
            size_t k = 0;
            for (; k + 4 <= n; k += 4) {
                // Four steps at once: b gains a four times and the bytes by their place.
                b += 4 * a + 4 * data[k] + 3 * data[k + 1] + 2 * data[k + 2] + data[k + 3];
                a += data[k] + data[k + 1] + data[k + 2] + data[k + 3];
            }
            for (; k < n; ++k) {
                a += data[k];
                b += a;
            }
            data += n;
            a %= 65521;
            b %= 65521;
        }
    }

    std::uint32_t value() const { return (b << 16) | a; }
};

std::uint32_t crc32(const std::uint8_t* data, size_t size)
{
    const auto& table = tables().crc;
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t k = 0; k < size; ++k)
        c = table[(c ^ data[k]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    std::uint8_t b[4] = { static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
        static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v) };
    out.insert(out.end(), b, b + 4);
}

// A chunk whose data the caller has already appended after `start` + 8.
void close_chunk(std::vector<std::uint8_t>& out, size_t start)
{
    auto length = static_cast<std::uint32_t>(out.size() - start - 8);
    out[start] = static_cast<std::uint8_t>(length >> 24);
    out[start + 1] = static_cast<std::uint8_t>(length >> 16);
    out[start + 2] = static_cast<std::uint8_t>(length >> 8);
    out[start + 3] = static_cast<std::uint8_t>(length);
    put_u32(out, crc32(out.data() + start + 4, out.size() - start - 4));
}

size_t open_chunk(std::vector<std::uint8_t>& out, const char* type)
{
    size_t start = out.size();
    put_u32(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

} // namespace

std::vector<std::uint8_t> encode_png(const RgbImage& image)
{
    std::vector<std::uint8_t> out;
    if (image.width <= 0 || image.height <= 0
        || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return out;
    const size_t stride = static_cast<size_t>(image.width) * 3;
    const size_t rows = static_cast<size_t>(image.height);

    static constexpr std::uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    out.reserve(rows * stride / 8 + 1024);
    out.insert(out.end(), signature, signature + 8);

    size_t ihdr = open_chunk(out, "IHDR");
    put_u32(out, static_cast<std::uint32_t>(image.width));
    put_u32(out, static_cast<std::uint32_t>(image.height));
    // 8 bits, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    const std::uint8_t rest[5] = { 8, 2, 0, 0, 0 };
    out.insert(out.end(), rest, rest + 5);
    close_chunk(out, ihdr);

    size_t idat = open_chunk(out, "IDAT");
    out.push_back(0x78); // zlib: deflate, 32 KiB window
    out.push_back(0x01); // fastest level; the header checks out (0x7801 % 31 == 0)
    // Row by row: the filter type, then each byte less the one a pixel before.
    std::vector<std::uint8_t> row(stride + 1);
    const size_t raw = rows * row.size();
    std::unique_ptr<std::uint8_t[]> room(new (std::nothrow) std::uint8_t[raw / 8 * 9 + 64]);
    if (!room)
        return {};
    Adler adler;
    BitWriter w(room.get());
    w.put(1 | (1 << 1), 3); // the last block, fixed codes
    for (size_t y = 0; y < rows; ++y) {
        const std::uint8_t* src = image.pixels.data() + y * stride;
        std::uint8_t* dst = row.data();
        dst[0] = 1; // Sub
        std::memcpy(dst + 1, src, 3);
        for (size_t x = 3; x < stride; ++x)
            dst[1 + x] = static_cast<std::uint8_t>(src[x] - src[x - 3]);
        adler.update(dst, row.size());
        deflate_row(dst, row.size(), w);
    }
    const Code& end = tables().end;
    w.put(end.bits, end.length);
    out.insert(out.end(), room.get(), w.finish());
    put_u32(out, adler.value());
    close_chunk(out, idat);

    size_t iend = open_chunk(out, "IEND");
    close_chunk(out, iend);
    return out;
}

} // namespace plat
