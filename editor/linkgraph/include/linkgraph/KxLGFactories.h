#pragma once
// Registers the factories that make the wiring view's named data containers
// from their type names ("Row", "RowList", "Sequence" and the factory-only
// "AssetRow" and "EffectRow") when a project file is read. A start-up task
// of priority 200 calls it.

void KxLGRegisterContainerTypes();
