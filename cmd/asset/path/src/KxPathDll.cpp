#include <assetkit/KxAssetFrame.h>

KX_ASSET_LIBRARY(Path, "path");
