#pragma once
// Loads the shipped content folder (CONTENT_DIR, demo files left out) into the asset registry through a
// file system in memory, with every engine, toolkit and game type registered; log output above warnings
// only. True when it loads without an error.

namespace bench {

bool LoadShippedContent();

}  // namespace bench
