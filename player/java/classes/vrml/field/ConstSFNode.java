package vrml.field;

import vrml.BaseNode;
import vrml.ConstField;

public class ConstSFNode extends ConstField {
    public ConstSFNode() {
    }

    public ConstSFNode(BaseNode node) {
        construct(node);
    }

    private native long construct(BaseNode node);

    public native BaseNode getValue();
}
