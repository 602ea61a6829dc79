// The row-and-cell reader on arbitrary documents, read as the about page reads its text: cells in
// order, each converted from GBK for display. A row without cells reads "" for ever by design, so
// the walk is bounded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_DBMain.h"
#include "data/TD_Util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("about_text");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch::write("db/aboutInfo.xml", data, size);
    TD_DBMain table;
    table.loadFile("db/aboutInfo.xml");
    for (int i = 0; i < 4096 && !table.isNull(); ++i) {
        std::string text = table.nextValue();
        TD_Util::GBKToUTF8(text);
    }
    return 0;
}
