#include <scenecore/ZvFileReader.h>

ZvFileReader::ZvFileReader() { reset(); }
ZvFileReader::~ZvFileReader() { reset(); }
int ZvFileReader::read(ZvFileContext*, const char*, unsigned long, const SbString*) { return 0; }
long ZvFileReader::identify(const char*) { return FORMAT_UNKNOWN; }
void ZvFileReader::getNodes(SoNodeList& list) const {
    for (int i = 0; i < nodes.getLength(); i++) list.append(nodes[i]);
}
void ZvFileReader::reset() {
    format = FORMAT_UNKNOWN;
    gzipped = 0;
    nodes.truncate(0);
    for (int i = 0; i < errors.getLength(); i++) delete errors[i];
    errors.truncate(0);
}
void ZvFileReader::addError(unsigned long, const char*) {}
int ZvFileReader::getHeader(const char*, SbString&) { return 0; }
long ZvFileReader::identifyUnzipped(SoInput*) { return FORMAT_UNKNOWN; }
int ZvFileReader::readUnzipped(ZvFileContext*, const char*, const SbString*) { return 0; }
int ZvFileReader::readVRML2File(ZvFileContext*, const char*, const SbString*) { return 0; }
int ZvFileReader::readOtFile(ZvFileContext*, const char*, const SbString*) { return 0; }
void ZvFileReader::doError(const SoError*) {}
void ZvFileReader::doErrorCB(const SoError*, void*) {}
int ZvFileReader::unzipInto(const char*, int) { return 0; }
