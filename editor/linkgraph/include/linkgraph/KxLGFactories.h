#pragma once
// Registers the factories that make the wiring view's named data containers
// from their type names ("Row", "RowList", "Sequence" and the factory-only
// "AssetRow" and "EffectRow") when a project file is read. Start-up tasks
// of priority 200 call the five register functions; the library's own task
// of priority 10 makes its resource module known.

class KxElement;
class KxGenericDataContainer;

void KxLGRegisterContainerTypes();

void RegisterKxLinkGraphDll();
void registerKxLGAssetRowContainer();
void registerKxLGEffectRowContainer();
void registerKxLGRowContainer();
void registerKxLGRowListContainer();
void registerKxLGSequenceContainer();

// Null for an element of the wrong kind.
KxGenericDataContainer* createKxLGAssetRowContainer(KxElement* element);
KxGenericDataContainer* createKxLGEffectRowContainer(KxElement* element);
// An asset row for an asset, an effect row for an effect.
KxGenericDataContainer* createKxLGRowContainer(KxElement* element);
KxGenericDataContainer* createKxLGRowListContainer(KxElement* element);
KxGenericDataContainer* createKxLGSequenceContainer(KxElement* element);
