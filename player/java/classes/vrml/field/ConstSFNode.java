package vrml.field;

import vrml.ConstField;

public class ConstSFNode extends ConstField {
    public ConstSFNode() {
    }
}
