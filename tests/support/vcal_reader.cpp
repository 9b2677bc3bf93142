// Reads a calendar file with libical's vCalendar 1.0 parser and prints what it understood, so
// a test can compare our export with an independent reader. One line per property of the
// calendar and of each of its entries: "COMPONENT.NAME", a tab, the value's bytes in hex.
// Messages the parser reports come as "ERROR", a tab and the message.
#include <libical/vcc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void reportError(char* message) {
    std::string text(message ? message : "");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    // The parser says this at the end of every file, a minimal well-formed one included; it
    // says nothing about the file.
    if (text.rfind("pop on empty Object Stack", 0) == 0) return;
    std::printf("ERROR\t%s\n", text.c_str());
}

void printHex(const char* bytes) {
    for (const char* p = bytes; *p; ++p) std::printf("%02x", static_cast<unsigned char>(*p));
}

void printProperties(VObject* component) {
    VObjectIterator it;
    initPropIterator(&it, component);
    while (moreIteration(&it)) {
        VObject* property = nextVObject(&it);
        const int type = vObjectValueType(property);
        if (type == VCVT_NOVALUE) {  // an entry: its own properties
            printProperties(property);
            continue;
        }
        std::printf("%s.%s\t", vObjectName(component), vObjectName(property));
        if (type == VCVT_USTRINGZ) {
            // The parser keeps text as wide characters, with line breaks as U+2028/U+2029;
            // fakeCString gives the bytes back.
            char* bytes = fakeCString(vObjectUStringZValue(property));
            printHex(bytes);
            deleteStr(bytes);
        } else if (type == VCVT_STRINGZ) {
            printHex(vObjectStringZValue(property));
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    registerMimeErrorHandler(reportError);
    VObject* list = Parse_MIME_FromFileName(argv[1]);
    if (!list) {
        std::printf("ERROR\tnothing read\n");
        return 1;
    }
    for (VObject* o = list; o; o = nextVObjectInList(o)) printProperties(o);
    cleanVObjects(list);
    return 0;
}
