// Writes a starting corpus: for the INI reader fuzzer small sets in every
// form a set file takes, among them the Unicode ones, which are no text to
// commit; for the wave fuzzer short waves in each encoding and form the
// audio library reads.
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Every character here lies below U+10000, so utf16 writes one unit each and utf8 never takes its
// four-byte branch. The é stays one byte in windows1252, while the snowman and the two CJK
// characters turn to '?' there and take three bytes each in UTF-8.
const std::u16string kSet = u"[Main]\r\nVer=2b\r\nTime=15.5\r\n[1]\r\nquestion=Caf\u00e9 \u2603 \"q\"\r\n"
                            u"a= 'one' \r\n;b=comment\r\n[Info]\r\nTitle=\u4e2d\u6587\r\n";

// Turns UTF-16 units into UTF-8 by first joining a surrogate pair into one code point, then
// picking one to four bytes by range. For example, U+00E9 takes the two-byte branch as 0xC0|3 = C3
// and 0x80|0x29 = A9, and U+2603 becomes E2 98 83.
std::string utf8(const std::u16string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high surrogate is joined only if another unit follows it. At the very end it is not
        // joined and goes out through the three-byte branch as it stands.
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < s.size())
            c = 0x10000 + ((c - 0xd800) << 10) + (s[++i] - 0xdc00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xc0 | c >> 6);
            out += char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += char(0xe0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3f));
            out += char(0x80 | (c & 0x3f));
        } else {
            out += char(0xf0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3f));
            out += char(0x80 | (c >> 6 & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Writes the byte order mark first, then each unit as two bytes, so é comes out as E9 00
// little-endian or 00 E9 big-endian. Surrogates go out unit by unit without being checked, which
// is how the lone one in the lone-surrogate seed reaches its file.
std::string utf16(const std::u16string &s, bool bigEndian)
{
    std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (char16_t u : s) {
        out += char(bigEndian ? u >> 8 : u & 0xff);
        out += char(bigEndian ? u & 0xff : u >> 8);
    }
    return out;
}

// Units below 0x100 are kept as their single byte, and every other unit becomes '?'.
std::string windows1252(const std::u16string &s)
{
    std::string out;
    for (char16_t u : s)
        out += u < 0x100 ? char(u) : '?';
    return out;
}

// Binary mode keeps CR LF pairs and NUL bytes exactly as given. If the file cannot be opened, the
// write does nothing and nothing reports it.
void put(const std::string &folder, const char *name, const std::string &bytes)
{
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}


// Little-endian fields and chunks of a wave file.
std::string le(uint32_t v, int bytes)
{
    std::string out;
    // Lowest byte first, so le(44100, 4) gives 44 AC 00 00.
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xff);
    return out;
}

// The id is taken as exactly four characters, and the size field counts the body only.
std::string chunk(const char *id, const std::string &body)
{
    std::string out = std::string(id, 4) + le(uint32_t(body.size()), 4) + body;
    // An odd body gets one NUL pad byte that the size does not count, so chunk("junk", "x") is 10
    // bytes with size 1.
    return body.size() % 2 ? out + '\0' : out;
}

std::string fmt(int tag, int channels, int rate, int blockAlign, int bits, const std::string &extra = {})
{
    // The byte rate is rate times blockAlign, for example 44100 × 4 = 176400.
    std::string body = le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * blockAlign, 4) + le(blockAlign, 2) + le(bits, 2);
    // A non-empty extra is led by its own two-byte length; with no extra the body stays 16 bytes
    // long.
    if (!extra.empty())
        body += le(uint32_t(extra.size()), 2) + extra;
    return chunk("fmt ", body);
}

// The RIFF size counts "WAVE" plus the chunks, hence the 4.
std::string riff(const std::string &chunks) { return "RIFF" + le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks; }

// A rising and falling pattern of n bytes.
std::string ramp(int n, int step)
{
    // Byte i is i × step mod 256, so ramp(64, 37) starts 00 25 4A 6F.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += char((i * step) & 0xff);
    return out;
}

void writeWaves(const std::string &folder)
{
    // Two channels of two bytes make blockAlign 4, so the 64 data bytes hold 16 frames.
    put(folder, "pcm16-stereo.wav", riff(fmt(1, 2, 44100, 4, 16) + chunk("data", ramp(64, 37))));
    // The 33 data bytes make an odd chunk, so chunk adds a pad byte.
    put(folder, "pcm8-mono-11025.wav", riff(fmt(1, 1, 11025, 1, 8) + chunk("data", ramp(33, 11))));
    // Three bytes × 2 channels gives blockAlign 6; 60 bytes hold 10 frames.
    put(folder, "pcm24-stereo-48000.wav", riff(fmt(1, 2, 48000, 6, 24) + chunk("data", ramp(60, 5))));
    put(folder, "pcm32-mono.wav", riff(fmt(1, 1, 22050, 4, 32) + chunk("data", ramp(32, 3))));
    // Sixteen bytes are four 32-bit mono samples, matching the count of 4 in the fact chunk.
    put(folder, "float-mono.wav", riff(fmt(3, 1, 48000, 4, 32) + chunk("fact", le(4, 4)) +
                                        chunk("data", std::string("\0\0\0\x3f\0\0\0\xbf\0\0\0\0\0\0\x80\x3e", 16))));
    // One byte per sample: 20 bytes and a fact count of 20.
    put(folder, "mulaw.wav", riff(fmt(7, 1, 8000, 1, 8) + chunk("fact", le(20, 4)) + chunk("data", ramp(20, 13))));
    // Stereo at one byte per sample gives blockAlign 2, so 20 bytes make the 10 frames the fact
    // chunk states.
    put(folder, "alaw-stereo.wav", riff(fmt(6, 2, 8000, 2, 8) + chunk("fact", le(10, 4)) + chunk("data", ramp(20, 17))));
    // One IMA ADPCM block: a four-byte header and 252 bytes of nibbles.
    put(folder, "ima-adpcm.wav", riff(fmt(0x11, 1, 22050, 256, 4, le(505, 2)) + chunk("fact", le(505, 4)) +
                                       chunk("data", le(1000, 2) + le(20, 1) + le(0, 1) + ramp(252, 29))));
    // One MS ADPCM block with the seven standard coefficient pairs.
    std::string coefficients = le(500, 2) + le(7, 2);
    // Each value is cast to uint32_t and le keeps its low two bytes, so -256 is written as 00 FF.
    // With 500 and 7 in front, the extra comes to 32 bytes.
    for (int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
        coefficients += le(uint32_t(c), 2);
    // The 1 + 2 + 2 + 2 header bytes plus 249 nibble bytes fill blockAlign 256; the two header
    // samples plus 249 × 2 nibbles make the 500 samples.
    put(folder, "ms-adpcm.wav", riff(fmt(2, 1, 22050, 256, 4, coefficients) + chunk("fact", le(500, 4)) +
                                      chunk("data", le(1, 1) + le(16, 2) + le(100, 2) + le(90, 2) + ramp(249, 23))));
    // WAVE_FORMAT_EXTENSIBLE with the PCM subformat.
    const std::string pcmGuid("\x01\0\0\0\0\0\x10\0\x80\0\0\xaa\0\x38\x9b\x71", 16);
    // The extra is 22 bytes: 16 valid bits, channel mask 3 (front left and right), then the
    // 16-byte subformat GUID.
    put(folder, "extensible.wav", riff(fmt(0xfffe, 2, 44100, 4, 16, le(16, 2) + le(3, 4) + pcmGuid) + chunk("data", ramp(32, 7))));
    // Other chunks around the data, and the form without its RIFF header.
    put(folder, "list-and-odd-chunk.wav", riff(chunk("LIST", "INFOISFT" + le(3, 4) + "ab") + fmt(1, 1, 44100, 2, 16) +
                                                chunk("junk", "x") + chunk("data", ramp(10, 91))));
    // The file starts directly at "WAVE" with no RIFF id or size before it.
    put(folder, "no-riff-header.wav", "WAVE" + fmt(1, 1, 44100, 1, 8) + chunk("data", ramp(9, 41)));
}

} // namespace

// argv[1] picks the kind (wave, sheet or ini) and argv[2] the folder, which must already exist. A
// wrong argument count or an unknown kind returns 2.
int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const std::string kind = argv[1], folder = argv[2];
    if (kind == "wave") {
        writeWaves(folder);
        return 0;
    }
    if (kind == "sheet") {
        // The XML the sheet fuzzer zips itself (its first byte says which).
        put(folder, "ods-content.xml",
            "\x01<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
            "<table:table><table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row>"
            "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>question</text:p>"
            "</table:table-cell><table:table-cell table:number-columns-repeated=\"3\" office:value-type=\"float\" "
            "office:value=\"7\"><text:p>0<text:s text:c=\"2\"/>7<text:tab/><text:span>x</text:span></text:p>"
            "<text:p>y<text:line-break/></text:p></table:table-cell><table:table-cell><office:annotation><text:p>n"
            "</text:p></office:annotation></table:table-cell><table:covered-table-cell office:string-value=\"v\"/>"
            "</table:table-row></table:table><table:table><table:table-row><table:table-cell><text:p>2</text:p>"
            "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
            "</office:document-content>");
        // Two parts in one seed, each led by a byte: the worksheet after 2 and the shared strings
        // after 1. The t="s" cells 0 and 1 point at the two si entries.
        put(folder, "xlsx-sheet.xml",
            "\x02<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>in_x000D_line</t>"
            "</is></c><c t=\"b\"><v>1</v></c></row><row><c r=\"B3\"><f>1+1</f><v>2</v></c><c t=\"str\"><v>s</v></c>"
            "<c t=\"s\"><v>1</v></c></row></sheetData></worksheet>"
            "\x01<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>question</t></si>"
            "<si><r><t>ri</t></r><r><t>ch</t></r><rPh><t>p</t></rPh></si></sst>");
        return 0;
    }
    if (kind != "ini")
        return 2;
    put(folder, "plain-1252.oqf", windows1252(kSet));
    // EF BB BF is the UTF-8 byte order mark.
    put(folder, "utf8-mark.oqf", "\xef\xbb\xbf" + utf8(kSet));
    put(folder, "utf16le-mark.oqf", utf16(kSet, false));
    put(folder, "utf16be-mark.oqf", utf16(kSet, true));
    // D800 is followed by 'x' rather than a low surrogate.
    put(folder, "utf16le-lone-surrogate.oqf", utf16(u"[Main]\r\nVer=\xd800x\r\n", false));
    static const char nul[] = "[Main]\rVer=1\0tail\r[1]\ra=b";
    // The literal holds a NUL inside it, so its length comes from sizeof, less the terminating
    // NUL. Built from the pointer alone, the string would stop at "Ver=1".
    put(folder, "nul-and-lone-cr.oqf", std::string(nul, sizeof nul - 1));
    return 0;
}
