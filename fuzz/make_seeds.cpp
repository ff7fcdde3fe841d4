// Writes the starting corpus of the reader fuzzer: small sets in every form a
// set file takes, among them the Unicode ones, which are no text to commit.
#include <fstream>
#include <string>

namespace {

const std::u16string kSet = u"[Main]\r\nVer=2b\r\nTime=15.5\r\n[1]\r\nquestion=Caf\u00e9 \u2603 \"q\"\r\n"
                            u"a= 'one' \r\n;b=comment\r\n[Info]\r\nTitle=\u4e2d\u6587\r\n";

std::string utf8(const std::u16string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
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

std::string utf16(const std::u16string &s, bool bigEndian)
{
    std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (char16_t u : s) {
        out += char(bigEndian ? u >> 8 : u & 0xff);
        out += char(bigEndian ? u & 0xff : u >> 8);
    }
    return out;
}

std::string windows1252(const std::u16string &s)
{
    std::string out;
    for (char16_t u : s)
        out += u < 0x100 ? char(u) : '?';
    return out;
}

void put(const std::string &folder, const char *name, const std::string &bytes)
{
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    put(folder, "plain-1252.oqf", windows1252(kSet));
    put(folder, "utf8-mark.oqf", "\xef\xbb\xbf" + utf8(kSet));
    put(folder, "utf16le-mark.oqf", utf16(kSet, false));
    put(folder, "utf16be-mark.oqf", utf16(kSet, true));
    put(folder, "utf16le-lone-surrogate.oqf", utf16(u"[Main]\r\nVer=\xd800x\r\n", false));
    static const char nul[] = "[Main]\rVer=1\0tail\r[1]\ra=b";
    put(folder, "nul-and-lone-cr.oqf", std::string(nul, sizeof nul - 1));
    return 0;
}
