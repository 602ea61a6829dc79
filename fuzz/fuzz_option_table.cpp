// The option file reader on arbitrary documents; the part of the input after a "----" line is the
// chapter file it reads next. Then the stage counts the selection screens ask for.
#include <cstddef>
#include <cstdint>

#include "FuzzLog.h"
#include "ScratchResources.h"
#include "data/TD_OptionXml.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    scratch::useAsResourceRoot("option_table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [options, chapters] = scratch::splitInput(data, size);
    scratch::write("db/option.xml", options);
    scratch::write("db/chapter.xml", chapters);
    TD_OptionXml* table = TD_OptionXml::create();
    table->loadOptionFile();
    for (int chapter = 0; chapter <= table->getChapterCount() + 1; ++chapter) table->getStageCount(chapter);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
