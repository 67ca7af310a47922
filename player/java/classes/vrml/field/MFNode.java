package vrml.field;

import vrml.MField;

public class MFNode extends MField {
    public MFNode() {
    }
}
