import vrml.field.SFInt32;
import vrml.node.Script;

// Counts its initialize calls in its field "inits".
public class InitCounter extends Script {
    @Override
    public void initialize() {
        SFInt32 inits = (SFInt32) getField("inits");
        inits.setValue(inits.getValue() + 1);
    }
}
