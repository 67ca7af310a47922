package vrml.field;

import vrml.Field;

public class SFNode extends Field {
    public SFNode() {
    }
}
