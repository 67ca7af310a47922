package vrml;

// The browser a Script reaches: its scene and its Script node.
public class Browser {
    private long identifier;
    private long scene;

    public Browser() {
    }

    public String getName() {
        return vrml.nimbra.Browser.getName(this);
    }

    public String getVersion() {
        return vrml.nimbra.Browser.getVersion(this);
    }

    public String getWorldURL() {
        return vrml.nimbra.Browser.getWorldURL(this);
    }

    public float getCurrentSpeed() {
        return vrml.nimbra.Browser.getCurrentSpeed(this);
    }

    public float getCurrentFrameRate() {
        return vrml.nimbra.Browser.getCurrentFrameRate(this);
    }

    public void setDescription(String description) {
        vrml.nimbra.Browser.setDescription(description, this);
    }

    public void addRoute(BaseNode fromNode, String fromEventOut, BaseNode toNode,
                         String toEventIn) {
        vrml.nimbra.Browser.addRoute(fromNode, fromEventOut, toNode, toEventIn, this);
    }

    public void deleteRoute(BaseNode fromNode, String fromEventOut, BaseNode toNode,
                            String toEventIn) {
        vrml.nimbra.Browser.deleteRoute(fromNode, fromEventOut, toNode, toEventIn, this);
    }

    public BaseNode[] createVrmlFromString(String vrmlSyntax) throws InvalidVRMLSyntaxException {
        return (BaseNode[]) vrml.nimbra.Browser.createVrmlFromString(vrmlSyntax, this);
    }

    public void replaceWorld(BaseNode[] nodes) {
        vrml.nimbra.Browser.replaceWorld(nodes, this);
    }

    public void loadURL(String[] url, String[] parameter) {
        vrml.nimbra.Browser.loadURL(url, parameter, this);
    }

    public void createVrmlFromURL(String[] url, BaseNode node, String event)
            throws InvalidVRMLSyntaxException {
        vrml.nimbra.Browser.createVrmlFromURL(url, node, event, this);
    }

    public String toString() {
        return vrml.nimbra.FieldString.toString(this);
    }
}
