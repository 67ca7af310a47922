package vrml.field;

import vrml.ConstMField;

public class ConstMFNode extends ConstMField {
    public ConstMFNode() {
    }
}
